/*
 * Gets the folder a download writes into ready: creates it when nothing is at the path, opens it
 * as a directory descriptor, checks write access through that descriptor, then proves it writable
 * by making and removing a probe file. Prepare runs these steps in that order, while Open skips
 * the creation and the probe. Sync flushes the folder's own entries through the held descriptor.
 */
#include "workflow/download_folder.h"

#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <string>

#include "text/code_page.h"
#include "workflow/file_error_text.h"

namespace vantrel {

namespace {

namespace fs = std::filesystem;

std::error_code LastError() { return std::error_code(errno, std::generic_category()); }

std::error_code MakeWhenMissing(const fs::path& path) {
    std::error_code error;
    const fs::file_status entry = fs::symlink_status(path, error);
    // A missing path is the one case created here, parents included, so its lookup error is
    // cleared rather than returned.
    if (entry.type() == fs::file_type::not_found) {
        error.clear();
        fs::create_directories(path, error);
        return error;
    }
    if (error) return error;
    // A symbolic link is followed by the open, which tells whether it leads to a folder.
    if (entry.type() != fs::file_type::directory && entry.type() != fs::file_type::symlink) {
        return std::make_error_code(std::errc::file_exists);
    }
    return {};
}

// Makes and removes a file of a name no chapter has.
std::error_code TryWritingIn(int folder) {
    // The counter and the process id keep probe names apart between threads and between processes
    // using one folder at once.
    static std::atomic<unsigned> probes{0};
    const std::string name =
        ".vantrel-probe-" + std::to_string(::getpid()) + "-" + std::to_string(probes++);
    const FileDescriptor probe(
        ::openat(folder, name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0600));
    if (!probe) return LastError();
    ::unlinkat(folder, name.c_str(), 0);
    return {};
}

}  // namespace

std::optional<DownloadFolder> DownloadFolder::Open(const std::filesystem::path& path,
                                                   std::error_code& error) {
    FileDescriptor descriptor(::open(path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!descriptor) {
        error = LastError();
        return std::nullopt;
    }
    // Found now rather than once for every chapter of the range.
    if (::faccessat(descriptor.get(), ".", W_OK | X_OK, AT_EACCESS) != 0) {
        error = LastError();
        return std::nullopt;
    }
    error.clear();
    return DownloadFolder(path, std::move(descriptor));
}

std::optional<DownloadFolder> DownloadFolder::Prepare(const fs::path& path,
                                                      std::error_code& error) {
    error = MakeWhenMissing(path);
    if (error) return std::nullopt;
    std::optional<DownloadFolder> folder = Open(path, error);
    // The permission check cannot see every refusal, so only an actual create settles that
    // chapters can be written.
    if (folder) error = TryWritingIn(folder->descriptor());
    if (error) return std::nullopt;
    return folder;
}

Text FolderFailureText(const fs::path& folder, std::error_code error) {
    return Utf8ToText("无法使用下载文件夹 " + folder.string() + "：") + FileErrorText(error);
}

// Syncing the folder makes files created or renamed in it last on disk.
std::error_code DownloadFolder::Sync() const {
    return ::fsync(descriptor_.get()) == 0 ? std::error_code() : LastError();
}

}  // namespace vantrel
