#pragma once

#include <optional>

#include "text/text.h"
#include "workflow/download_folder.h"
#include "workflow/file_descriptor.h"

namespace vantrel {

// Keeps other runs, in this process or another, out of a book's folder while one downloads
// into it: two would each replace the other's record and chapter files. The lock belongs to
// an open descriptor of the folder and goes with it, so that a run that crashes leaves no
// stale lock behind.
class FolderLock {
public:
    // Locks the folder without waiting; nothing with the reason when another run holds it
    // or the lock cannot be taken. A file system without locks is used unlocked.
    static std::optional<FolderLock> Take(const DownloadFolder& folder, Text& reason);

private:
    explicit FolderLock(FileDescriptor descriptor) : descriptor_(std::move(descriptor)) {}

    FileDescriptor descriptor_;
};

}  // namespace vantrel
