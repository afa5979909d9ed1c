#include "workflow/book_folder.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>

#include "workflow/book_record_file.h"
#include "workflow/file_descriptor.h"
#include "workflow/safe_file_name.h"

namespace vantrel {

namespace {

// Whether the folder at name inside the download folder may take the book.
bool TakesBook(int downloadFolder, const std::string& name, const std::string& bookId) {
    const FileDescriptor folder(
        ::openat(downloadFolder, name.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    // A folder that cannot be looked into is chosen all the same, so that the user learns
    // why it cannot be used rather than finding the chapters elsewhere.
    if (!folder) return errno != ENOTDIR;
    const std::optional<BookRecord> record = PeekBookRecord(folder.get());
    return !record || record->books.empty() || record->Find(bookId);
}

}  // namespace

std::string BookFolderName(const Text& bookName, int copy) {
    const std::string copySuffix = copy > 1 ? " (" + std::to_string(copy) + ")" : "";
    return SafeFileName(bookName, kMaxFileNameBytes - copySuffix.size(), kUnnamedBook) + copySuffix;
}

BookFolder ChooseBookFolder(const std::filesystem::path& downloadFolder, const std::string& bookId,
                            const Text& bookName) {
    const FileDescriptor parent(::open(downloadFolder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    std::string name = BookFolderName(bookName);
    // Opening the download folder fails later with its reason; the plain name will do.
    if (parent) {
        for (int copy = 2; !TakesBook(parent.get(), name, bookId); ++copy) {
            name = BookFolderName(bookName, copy);
        }
    }
    return BookFolder{name, downloadFolder / name};
}

std::optional<DownloadFolder> OpenBookFolder(const BookFolder& folder, std::error_code& error) {
    if (::mkdir(folder.path.c_str(), 0777) != 0 && errno != EEXIST) {
        error = std::error_code(errno, std::generic_category());
        return std::nullopt;
    }
    return DownloadFolder::Open(folder.path, error);
}

}  // namespace vantrel
