#include "workflow/folder_lock.h"

#include <fcntl.h>
#include <sys/file.h>

#include <cerrno>
#include <system_error>

#include "text/code_page.h"
#include "workflow/file_error_text.h"

namespace vantrel {

std::optional<FolderLock> FolderLock::Take(const DownloadFolder& folder, Text& reason) {
    // A descriptor of its own, so that the lock lasts exactly as long as this object and
    // not as long as the folder stays open.
    FileDescriptor descriptor(
        ::openat(folder.descriptor(), ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!descriptor) {
        reason = Utf8ToText("无法锁定文件夹：") +
                 FileErrorText(std::error_code(errno, std::generic_category()));
        return std::nullopt;
    }
    while (::flock(descriptor.get(), LOCK_EX | LOCK_NB) != 0) {
        if (errno == EINTR) continue;
        if (errno == EWOULDBLOCK) {
            reason = Utf8ToText("这本书正在另一个窗口或终端中下载");
            return std::nullopt;
        }
        // Some network file systems refuse locks outright; refusing the download there
        // would cost more than the rare clash the lock prevents.
        if (errno == ENOLCK || errno == EOPNOTSUPP || errno == EINVAL) break;
        reason = Utf8ToText("无法锁定文件夹：") +
                 FileErrorText(std::error_code(errno, std::generic_category()));
        return std::nullopt;
    }
    return FolderLock(std::move(descriptor));
}

}  // namespace vantrel
