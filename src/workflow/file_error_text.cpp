/*
 * Maps a file system error to Chinese words. WordsFor covers a fixed set of errno values, and
 * FileErrorText uses it only for codes of the generic or system category, falling back to a
 * general text with the number.
 */
#include "workflow/file_error_text.h"

#include <cerrno>
#include <string>

#include "text/code_page.h"

namespace vantrel {

namespace {

const char* WordsFor(int errorNumber) {
    switch (errorNumber) {
        case ENOENT:
            return "文件夹不存在";
        case EACCES:
        case EPERM:
            return "没有权限";
        case ELOOP:
            return "符号链接构成循环";
        case ENAMETOOLONG:
            return "路径太长";
        case ESTALE:
        case ENOTCONN:
            return "网络或外接存储已断开";
        case ENOTDIR:
            return "路径中有一项不是文件夹";
        case EISDIR:
            return "已有同名文件夹";
        case EEXIST:
            return "已有同名文件";
        case ENOSPC:
            return "磁盘空间不足";
        case EDQUOT:
            return "超出磁盘配额";
        case EROFS:
            return "磁盘只读";
        case EIO:
            return "磁盘读写出错";
        case EMFILE:
        case ENFILE:
            return "打开的文件太多";
        case ETXTBSY:
        case EBUSY:
            return "文件正被占用";
        default:
            return nullptr;
    }
}

}  // namespace

Text FileErrorText(std::error_code error) {
    // A code from another category could share its value with an errno, so only these two
    // categories are looked up.
    if (error.category() == std::generic_category() || error.category() == std::system_category()) {
        if (const char* words = WordsFor(error.value())) return Utf8ToText(words);
    }
    // Any other category, or an errno with no entry such as EINVAL (22 on Linux), gives "文件系统错误
    // (22)".
    return Utf8ToText("文件系统错误 (" + std::to_string(error.value()) + ")");
}

}  // namespace vantrel
