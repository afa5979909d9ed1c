/*
 * Checks, before anything is fetched, whether chapters could be saved in a folder, giving the
 * reason in the user's words or an empty string. DownloadFolderProblem normalises the path and
 * decides which folder to test: the folder itself when it exists or cannot be looked up, otherwise
 * its parent. WritableFolderProblem then runs the lookup, the folder-type test and the permission
 * test on that choice.
 */
#include "workflow/download_folder_check.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>

#include "text/code_page.h"
#include "workflow/file_error_text.h"

namespace vantrel {

namespace fs = std::filesystem;

namespace {

std::string ErrnoWords() {
    return TextToUtf8(FileErrorText(std::error_code(errno, std::generic_category())));
}

// Search and write permission, which making a file or a folder inside takes.
std::string WritableFolderProblem(const fs::path& folder, const char* whose) {
    struct stat status {};
    if (::stat(folder.c_str(), &status) != 0) return whose + folder.string() + "：" + ErrnoWords();
    if (!S_ISDIR(status.st_mode)) return whose + folder.string() + " 不是文件夹";
    if (::access(folder.c_str(), W_OK | X_OK) != 0) {
        return "无法写入" + std::string(whose) + folder.string() + "：" + ErrnoWords();
    }
    return {};
}

}  // namespace

std::string DownloadFolderProblem(const fs::path& folder) {
    fs::path normal = folder.lexically_normal();
    // A trailing separator leaves an empty filename, so "/a/b/" is cut to "/a/b", while "/" stays
    // as it is.
    if (!normal.has_filename() && normal.has_parent_path() && normal != normal.root_path()) {
        normal = normal.parent_path();
    }
    struct stat status {};
    if (::stat(normal.c_str(), &status) == 0 || errno != ENOENT) {
        return WritableFolderProblem(normal, "文件夹 ");
    }
    const fs::path parent = normal.parent_path();
    // Only a missing parent stops here; any other lookup error on the parent is reported by
    // WritableFolderProblem.
    if (::stat(parent.c_str(), &status) != 0 && errno == ENOENT) {
        return "文件夹 " + normal.string() + " 不存在，其上级文件夹 " + parent.string() +
               " 也不存在";
    }
    return WritableFolderProblem(parent, "上级文件夹 ");
}

}  // namespace vantrel
