/*
 * Makes a file beside a target and swaps it in whole. Callers fill the descriptor with WriteAll,
 * Seal puts the data on disk and closes the file, and Replace renames it over the target. The
 * destructor unlinks any file that was never renamed.
 */
#include "workflow/temporary_file.h"

#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

#include <cerrno>
#include <string>

namespace vantrel {

bool WriteAll(int descriptor, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t written = ::write(descriptor, bytes.data(), bytes.size());
        // An interrupted write is simply retried; a short write loops on the remaining bytes.
        if (written < 0 && errno == EINTR) continue;
        if (written < 0) return false;
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

TemporaryFile::TemporaryFile(const std::filesystem::path& beside, std::string_view suffix) {
    std::string pattern = beside.string();
    pattern += suffix;
    pattern += "XXXXXX";
    // mkostemp rewrites the six X's in pattern in place, so pattern then holds the created file's
    // name.
    descriptor_ = FileDescriptor(::mkostemp(pattern.data(), O_CLOEXEC));
    if (descriptor_) path_ = pattern;
}

TemporaryFile::~TemporaryFile() {
    if (!path_.empty()) ::unlink(path_.c_str());
}

int TemporaryFile::Seal() {
    if (::fsync(descriptor_.get()) != 0) return errno;
    return descriptor_.Close();
}

int TemporaryFile::Replace(const std::filesystem::path& target) {
    if (::rename(path_.c_str(), target.c_str()) != 0) return errno;
    // Cleared so that the destructor does not unlink the file that now sits at target.
    path_.clear();
    return 0;
}

}  // namespace vantrel
