/*
 * Works on the part file through descriptors relative to the download folder. Open creates it,
 * Write appends and feeds the digest, Seal syncs and closes, Place renames it and syncs the
 * folder. created_ and committed_ decide what the destructor removes, and every failure goes
 * through Fail, which keeps the error code and the user's words.
 */
#include "workflow/part_file.h"

#include <fcntl.h>
#include <stdio.h>
#include <unistd.h>

#include <cerrno>

#include "text/code_page.h"
#include "workflow/file_error_text.h"

namespace vantrel {

PartFile::PartFile(const DownloadFolder& folder, std::string finalName)
    : folder_(folder), finalName_(std::move(finalName)), partName_(finalName_ + ".part") {}

PartFile::~PartFile() {
    file_.Close();
    // Only a file this object created, and only until Place has renamed it away; a failed folder
    // sync after the rename leaves committed_ set.
    if (created_ && !committed_) ::unlinkat(folder_.descriptor(), partName_.c_str(), 0);
}

bool PartFile::Open() {
    // Removing a symbolic link removes the link, not what it points to; a folder is not
    // removed at all and fails the chapter.
    if (::unlinkat(folder_.descriptor(), partName_.c_str(), 0) != 0 && errno != ENOENT) {
        return FailWithErrno("无法创建文件", partName_);
    }
    // With O_EXCL and O_NOFOLLOW, anything that reappears at the name after the unlink makes
    // creation fail instead of being written through.
    file_ = FileDescriptor(::openat(folder_.descriptor(), partName_.c_str(),
                                    O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644));
    if (!file_) return FailWithErrno("无法创建文件", partName_);
    created_ = true;
    return true;
}

bool PartFile::Write(std::string_view bytes) {
    while (!bytes.empty()) {
        // A short write keeps the loop going with the rest: of 10 bytes, 4 written leaves 6 for
        // the next call. The digest and size count only what was written.
        const ssize_t written = ::write(file_.get(), bytes.data(), bytes.size());
        if (written < 0) {
            if (errno == EINTR) continue;
            return FailWithErrno("写入文件失败", partName_);
        }
        if (digest_) digest_->Update(bytes.substr(0, static_cast<std::size_t>(written)));
        bytes.remove_prefix(static_cast<std::size_t>(written));
        size_ += written;
    }
    return true;
}

bool PartFile::StartOver() {
    // Truncating alone would leave the offset where the last write ended, and the next write would
    // then leave a gap of zeros before it.
    if (::ftruncate(file_.get(), 0) != 0 || ::lseek(file_.get(), 0, SEEK_SET) != 0) {
        return FailWithErrno("写入文件失败", partName_);
    }
    size_ = 0;
    if (digest_) digest_.emplace();
    return true;
}

bool PartFile::Seal(bool sync) {
    if (sync && ::fsync(file_.get()) != 0) return FailWithErrno("写入文件失败", partName_);
    if (const int closeError = file_.Close()) {
        return Fail("写入文件失败", partName_,
                    std::error_code(closeError, std::generic_category()));
    }
    return true;
}

bool PartFile::SyncSealed() {
    const FileDescriptor sealed(
        ::openat(folder_.descriptor(), partName_.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC));
    if (!sealed || ::fsync(sealed.get()) != 0) return FailWithErrno("写入文件失败", partName_);
    return true;
}

bool PartFile::Place() {
    if (::renameat(folder_.descriptor(), partName_.c_str(), folder_.descriptor(),
                   finalName_.c_str()) != 0) {
        return FailWithErrno("无法保存文件", finalName_);
    }
    committed_ = true;
    if (const std::error_code error = folder_.Sync())
        return Fail("无法保存文件", finalName_, error);
    return true;
}

bool PartFile::Fail(const char* what, const std::string& fileName, std::error_code error) {
    errorCode_ = error;
    error_ = Utf8ToText(std::string(what) + " " + fileName + "：") + FileErrorText(error);
    return false;
}

}  // namespace vantrel
