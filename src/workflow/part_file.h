#pragma once

#include <cerrno>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>
#include <utility>

#include "text/text.h"
#include "workflow/download_folder.h"
#include "workflow/file_descriptor.h"
#include "workflow/sha256.h"

namespace vantrel {

// Writes a file under "<final name>.part" inside the download folder and puts it in place
// only when complete, so that a failed or stopped download never leaves a partial or empty
// file under the final name, and an earlier file of that name survives until the new one is
// whole. Whatever stood at the part file's name is removed, never followed: a stale part
// file or a symbolic link planted there cannot make the download write elsewhere.
class PartFile {
public:
    // The folder must outlive the part file.
    PartFile(const DownloadFolder& folder, std::string finalName);
    // Removes the part file unless Commit succeeded.
    ~PartFile();
    PartFile(const PartFile&) = delete;
    PartFile& operator=(const PartFile&) = delete;

    // Creates the part file afresh; false with error() set when it cannot.
    bool Open();
    bool Write(std::string_view bytes);
    // Empties the file for a body that starts again from its first byte.
    bool StartOver();
    // Puts the data on disk, renames the file over the final name and puts the folder on
    // disk: Seal, then Place.
    bool Commit() { return Seal() && Place(); }
    // Puts the data on disk (unless told not to) and closes the file, which may then be
    // worked on by name (partPath) before it is placed.
    bool Seal(bool sync = true);
    // Puts the data of a file sealed without it on disk.
    bool SyncSealed();
    // Renames the sealed file over the final name and puts the folder on disk.
    bool Place();

    // Where the part file is, for work on a sealed one.
    std::filesystem::path partPath() const { return folder_.path() / partName_; }

    std::int64_t size() const { return size_; }
    // Keeps the SHA-256 digest of the bytes as they are written, so that a record of the
    // file need not read it back: call before the first Write.
    void DigestAsWritten() { digest_.emplace(); }
    // The digest of the file's bytes, once; empty unless DigestAsWritten was called.
    std::string TakeDigest() {
        return digest_ ? std::exchange(digest_, std::nullopt)->HexDigest() : "";
    }
    const std::string& finalName() const { return finalName_; }
    const DownloadFolder& folder() const { return folder_; }
    // Why the last operation failed, in words for the user; the system's own in detail().
    const Text& error() const { return error_; }
    Text detail() const { return Text(errorCode_.message()); }

private:
    bool Fail(const char* what, const std::string& fileName, std::error_code error);
    bool FailWithErrno(const char* what, const std::string& fileName) {
        return Fail(what, fileName, std::error_code(errno, std::generic_category()));
    }

    const DownloadFolder& folder_;
    std::string finalName_;
    std::string partName_;
    FileDescriptor file_;
    bool created_ = false;
    bool committed_ = false;
    std::int64_t size_ = 0;
    std::optional<Sha256> digest_;
    Text error_;
    std::error_code errorCode_;
};

}  // namespace vantrel
