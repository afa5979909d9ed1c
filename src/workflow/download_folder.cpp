#include "workflow/download_folder.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

namespace vantrel {

namespace {

std::error_code LastError() { return std::error_code(errno, std::generic_category()); }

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

std::error_code DownloadFolder::Sync() const {
    return ::fsync(descriptor_.get()) == 0 ? std::error_code() : LastError();
}

}  // namespace vantrel
