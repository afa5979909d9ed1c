/*
 * Works out which chapters of a book are already on disk. It reads the folder's book record and
 * checks each recorded file in the chapter folder. The folder is opened once as a descriptor, and
 * the record and every file are looked up relative to it, so all the checks see the same folder.
 */
#include "workflow/saved_chapters.h"

#include <fcntl.h>
#include <sys/stat.h>

#include "text/code_page.h"
#include "workflow/book_folder.h"
#include "workflow/book_record_file.h"
#include "workflow/file_descriptor.h"

namespace vantrel {

namespace {

namespace fs = std::filesystem;

// The record is not trusted as a path: a name it gives is looked at inside the folder only,
// and only a regular file counts.
bool HoldsWhole(int folder, const RecordedChapter& chapter) {
    // With AT_SYMLINK_NOFOLLOW a symbolic link is looked at itself, so it fails S_ISREG and never
    // counts, even when it points at a file of the right size.
    struct stat entry {};
    return ::fstatat(folder, chapter.fileName.c_str(), &entry, AT_SYMLINK_NOFOLLOW) == 0 &&
           S_ISREG(entry.st_mode) && entry.st_size == chapter.size;
}

}  // namespace

fs::path ChapterFolderFor(const Book& book, const fs::path& downloadFolder,
                          const DownloadOptions& options) {
    if (!options.bookFolder) return downloadFolder;
    return ChooseBookFolder(downloadFolder, TextToUtf8(book.id), book.name).path;
}

std::map<int, std::string> SavedChapterFiles(const Book& book, const fs::path& downloadFolder,
                                             const DownloadOptions& options) {
    std::map<int, std::string> saved;
    // Without a kept record, no chapter is reported as saved.
    if (!options.keepRecord) return saved;
    const FileDescriptor folder(::open(ChapterFolderFor(book, downloadFolder, options).c_str(),
                                       O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!folder) return saved;
    const std::optional<BookRecord> record = PeekBookRecord(folder.get());
    if (!record) return saved;
    const RecordedBook* recorded = record->Find(TextToUtf8(book.id));
    if (!recorded) return saved;
    for (const RecordedChapter& chapter : recorded->chapters) {
        if (HoldsWhole(folder.get(), chapter)) saved.emplace(chapter.number, chapter.fileName);
    }
    return saved;
}

}  // namespace vantrel
