/*
 * Computes the SHA-256 of a file inside a held-open download folder, opening it relative to the
 * folder's descriptor and reading it in 64 KiB blocks. On any failure it returns nothing and sets
 * error to the errno, or to invalid_argument when the name is not a regular file. On success it
 * clears error.
 */
#include "workflow/file_digest.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <vector>

#include "workflow/file_descriptor.h"
#include "workflow/sha256.h"

namespace vantrel {

std::optional<std::string> FileSha256(const DownloadFolder& folder, const std::string& fileName,
                                      std::error_code& error) {
    // O_NONBLOCK: a FIFO planted at the name must not hang the open.
    const FileDescriptor file(::openat(folder.descriptor(), fileName.c_str(),
                                       O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
    struct stat status {};
    // O_NOFOLLOW makes a symbolic link at the name fail the open, and the errno branch reports it.
    if (!file || ::fstat(file.get(), &status) != 0) {
        error = std::error_code(errno, std::generic_category());
        return std::nullopt;
    }
    if (!S_ISREG(status.st_mode)) {
        error = std::make_error_code(std::errc::invalid_argument);
        return std::nullopt;
    }
    Sha256 digest;
    std::vector<char> buffer(1 << 16);
    while (true) {
        const ssize_t got = ::read(file.get(), buffer.data(), buffer.size());
        if (got < 0) {
            if (errno == EINTR) continue;
            error = std::error_code(errno, std::generic_category());
            return std::nullopt;
        }
        if (got == 0) break;
        digest.Update(std::string_view(buffer.data(), static_cast<std::size_t>(got)));
    }
    error.clear();
    return digest.HexDigest();
}

}  // namespace vantrel
