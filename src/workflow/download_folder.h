#pragma once

#include <filesystem>
#include <optional>
#include <system_error>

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

}  // namespace vantrel
