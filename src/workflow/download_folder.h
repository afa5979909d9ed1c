#pragma once

#include <filesystem>
#include <optional>
#include <system_error>

#include "text/text.h"
#include "workflow/file_descriptor.h"

namespace vantrel {

// The folder chapters are saved in, held open for the whole download: every part file is
// made, renamed and synced through it, so that nothing lands outside it even when its path
// changes meanwhile (a symbolic link swapped in, the folder moved).
class DownloadFolder {
public:
    // Opens the folder at path for saving; nothing with the reason when it is not a folder
    // or the user may not write in it.
    static std::optional<DownloadFolder> Open(const std::filesystem::path& path,
                                              std::error_code& error);

    // The one check of a folder before anything is fetched into it: makes it when missing,
    // opens it, and writes in it, since only writing tells (root passes every permission
    // check, even on a read-only file system). Nothing, with the reason, when it cannot
    // take the chapters: a file standing at its name is EEXIST.
    static std::optional<DownloadFolder> Prepare(const std::filesystem::path& path,
                                                 std::error_code& error);

    int descriptor() const { return descriptor_.get(); }
    const std::filesystem::path& path() const { return path_; }

    // Puts the folder's entries on disk, so that a rename survives a power cut.
    std::error_code Sync() const;

private:
    DownloadFolder(std::filesystem::path path, FileDescriptor descriptor)
        : path_(std::move(path)), descriptor_(std::move(descriptor)) {}

    std::filesystem::path path_;
    FileDescriptor descriptor_;
};

// "无法使用下载文件夹 <folder>：" and the reason in the user's words.
Text FolderFailureText(const std::filesystem::path& folder, std::error_code error);

}  // namespace vantrel
