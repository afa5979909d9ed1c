#include "cli/download_folder.h"

#include <stdlib.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>

namespace vantrel {

namespace fs = std::filesystem;

namespace {

// Only writing tells: root passes every permission check even where nothing can be
// written, such as on a read-only file system.
std::error_code TryWritingIn(const fs::path& folder) {
    std::string probe = (folder / ".vantrel-XXXXXX").string();
    const int descriptor = ::mkstemp(probe.data());
    if (descriptor < 0) return std::error_code(errno, std::generic_category());
    ::close(descriptor);
    ::unlink(probe.c_str());
    return {};
}

std::string ReasonFolderIsUnusable(const fs::path& folder) {
    std::error_code error;
    if (fs::exists(folder, error) && !fs::is_directory(folder, error)) return "已有同名文件";
    fs::create_directories(folder, error);
    if (error) return error.message();
    if (const std::error_code writing = TryWritingIn(folder)) return writing.message();
    return {};
}

}  // namespace

std::string PrepareFolderForChapters(const fs::path& folder) {
    const std::string reason = ReasonFolderIsUnusable(folder);
    return reason.empty() ? reason : "无法使用下载文件夹 " + folder.string() + "：" + reason;
}

}  // namespace vantrel
