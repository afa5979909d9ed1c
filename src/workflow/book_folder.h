#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>

#include "text/text.h"
#include "workflow/download_folder.h"

namespace vantrel {

// What a book whose name has nothing usable in it is filed under.
inline constexpr std::string_view kUnnamedBook = "未命名";

// The folder of its own a book's chapters are saved in, directly inside the download folder.
struct BookFolder {
    std::string name;  // UTF-8, a plain name
    std::filesystem::path path;
};

// The name of a book's folder: the book's name made safe as a chapter's file name is,
// kUnnamedBook when nothing of it is left, "name (2)", "name (3)"... for a copy number above
// 1. Never "." or "..", never holding a separator, at most 255 bytes.
std::string BookFolderName(const Text& bookName, int copy = 1);

// Where the chapters of the book with this id go: the first of "name", "name (2)", ... that
// does not exist, or is a folder without a record (or with one that cannot be believed), or
// whose record holds this book. A file of that name, or a folder recording only other books
// of the same name, is passed over. Only looks; creates nothing.
BookFolder ChooseBookFolder(const std::filesystem::path& downloadFolder, const std::string& bookId,
                            const Text& bookName);

// Creates the chosen folder when it does not exist yet and opens it for saving; nothing
// with the reason when it cannot.
std::optional<DownloadFolder> OpenBookFolder(const BookFolder& folder, std::error_code& error);

}  // namespace vantrel
