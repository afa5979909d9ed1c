/*
 * Reads, repairs and rewrites a book folder's record file through the folder's descriptor.
 * ReadRecordBytes opens it without following links and caps its size. Load turns the bytes into a
 * BookRecord, sets a broken or newer one aside under kBadFileName, then UseBook picks or appends
 * this book's entry, whose position bookIndex_ later calls use. Record edits entries in memory,
 * keeping chapters sorted by number, and CheckWritable and Save both write the whole record
 * through a PartFile, only Save committing it.
 */
#include "workflow/book_record_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <string>

#include "text/code_page.h"
#include "workflow/file_descriptor.h"
#include "workflow/file_error_text.h"
#include "workflow/part_file.h"

namespace vantrel {

namespace {

// Far above the record of the longest book, yet no file planted at the name makes the
// program read gigabytes into memory.
constexpr off_t kMaxRecordBytes = off_t{1} << 30;

// kUnbelievable means something is at the name that is not a record; kFailed carries its reason in
// error.
enum class ReadOutcome { kRead, kMissing, kUnbelievable, kFailed };

// The record file's bytes. A symbolic link, a FIFO or a device at its name is no record the
// program wrote: it is not followed nor read, and counts as unbelievable.
ReadOutcome ReadRecordBytes(int folderDescriptor, std::string& bytes, std::error_code& error) {
    const std::string name(BookRecordFile::kFileName);
    // O_NONBLOCK: opening a FIFO must not wait for a writer.
    const FileDescriptor file(
        ::openat(folderDescriptor, name.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
    if (!file) {
        if (errno == ENOENT) return ReadOutcome::kMissing;
        // ELOOP is what O_NOFOLLOW gives for a symbolic link.
        if (errno == ELOOP) return ReadOutcome::kUnbelievable;
        error = std::error_code(errno, std::generic_category());
        return ReadOutcome::kFailed;
    }
    struct stat status {};
    if (::fstat(file.get(), &status) != 0) {
        error = std::error_code(errno, std::generic_category());
        return ReadOutcome::kFailed;
    }
    // A directory opens fine with O_RDONLY, so only fstat tells it apart; it is reported, not set
    // aside.
    if (S_ISDIR(status.st_mode)) {
        error = std::make_error_code(std::errc::is_a_directory);
        return ReadOutcome::kFailed;
    }
    // FIFOs, devices and sockets, or anything over 1 GiB, are not read at all.
    if (!S_ISREG(status.st_mode) || status.st_size > kMaxRecordBytes) {
        return ReadOutcome::kUnbelievable;
    }
    // Sized to what fstat said; the loop still reads to end of file, since the size may have
    // changed.
    bytes.resize(static_cast<std::size_t>(status.st_size));
    std::size_t have = 0;
    while (true) {
        // One byte more than the size, to see a file that grew meanwhile.
        if (have == bytes.size()) bytes.resize(bytes.size() + 4096);
        const ssize_t got = ::read(file.get(), bytes.data() + have, bytes.size() - have);
        if (got < 0) {
            // A read interrupted by a signal is retried.
            if (errno == EINTR) continue;
            error = std::error_code(errno, std::generic_category());
            return ReadOutcome::kFailed;
        }
        if (got == 0) break;
        have += static_cast<std::size_t>(got);
        // Bounds memory at the limit plus one 4096-byte step for a file that keeps growing.
        if (have > static_cast<std::size_t>(kMaxRecordBytes)) return ReadOutcome::kUnbelievable;
    }
    // E.g. a 100-byte file is read into 4196 bytes, the final read returns 0, and it is cut back
    // to 100.
    bytes.resize(have);
    return ReadOutcome::kRead;
}

Text Words(std::string_view utf8) { return Utf8ToText(utf8); }

}  // namespace

BookRecordFile::BookRecordFile(const DownloadFolder& folder, RecordedBook book) : folder_(folder) {
    UseBook(std::move(book));
}

// Chapters passed in are dropped: only the record decides what is saved.
void BookRecordFile::UseBook(RecordedBook book) {
    book.chapters.clear();
    if (RecordedBook* recorded = record_.Find(book.id)) {
        // The site may have renamed the book or moved its catalogue since.
        book.chapters = std::move(recorded->chapters);
        *recorded = std::move(book);
        // Index from pointer difference; in this file only UseBook adds books.
        bookIndex_ = static_cast<std::size_t>(recorded - record_.books.data());
    } else {
        record_.books.push_back(std::move(book));
        bookIndex_ = record_.books.size() - 1;
    }
}

bool BookRecordFile::Load() {
    notice_ = Text();
    // Copied before record_ is cleared so this book's id, name and catalogue survive; its chapters
    // then come from the file.
    RecordedBook book = this->book();
    record_ = BookRecord();
    std::string bytes;
    std::error_code error;
    BookRecordFault fault = BookRecordFault::kBroken;
    // Every path below ends in UseBook, so bookIndex_ points at this book even when Load fails.
    switch (ReadRecordBytes(folder_.descriptor(), bytes, error)) {
        case ReadOutcome::kMissing:
            UseBook(std::move(book));
            return true;
        case ReadOutcome::kFailed:
            UseBook(std::move(book));
            return Fail("无法读取下载记录", error);
        case ReadOutcome::kUnbelievable:
            // fault stays kBroken, so an unbelievable entry is set aside just like a broken
            // record.
            break;
        case ReadOutcome::kRead:
            fault = BookRecordFromJson(bytes, record_);
            break;
    }
    if (fault != BookRecordFault::kNone) {
        const std::string name(kFileName);
        const std::string badName(kBadFileName);
        // renameat replaces an earlier bad file, and moves a symbolic link itself, not its target.
        if (::renameat(folder_.descriptor(), name.c_str(), folder_.descriptor(), badName.c_str()) !=
            0) {
            UseBook(std::move(book));
            return Fail("下载记录已损坏，且无法另存",
                        std::error_code(errno, std::generic_category()));
        }
        // Without this a power cut could bring the bad record back under its name.
        if (const std::error_code syncError = folder_.Sync()) {
            UseBook(std::move(book));
            return Fail("下载记录已损坏，且无法另存", syncError);
        }
        notice_ = Words(std::string(fault == BookRecordFault::kNewer
                                        ? "下载记录来自更新版本的 Vantrel，已另存为 "
                                        : "下载记录已损坏，已另存为 ") +
                        badName);
    }
    UseBook(std::move(book));
    return true;
}

// Writes the same bytes Save would but does not call Commit, so a full disk or read-only folder
// shows up early.
bool BookRecordFile::CheckWritable() {
    PartFile file(folder_, std::string(kFileName));
    if (file.Open() && file.Write(BookRecordToJson(record_))) return true;
    error_ = file.error();
    detail_ = file.detail();
    return false;
}

// Binary search by number, relying on the order ReadBook and Record keep.
const RecordedChapter* BookRecordFile::Find(int number) const {
    const std::vector<RecordedChapter>& chapters = book().chapters;
    const auto found = std::lower_bound(
        chapters.begin(), chapters.end(), number,
        [](const RecordedChapter& chapter, int wanted) { return chapter.number < wanted; });
    return found != chapters.end() && found->number == number ? &*found : nullptr;
}

bool BookRecordFile::IsSaved(int number) const {
    const RecordedChapter* chapter = Find(number);
    if (!chapter) return false;
    // The name was checked to be a plain name on loading; not following a link keeps the
    // look inside the folder all the same.
    struct stat status {};
    return ::fstatat(folder_.descriptor(), chapter->fileName.c_str(), &status,
                     AT_SYMLINK_NOFOLLOW) == 0 &&
           S_ISREG(status.st_mode) && status.st_size == chapter->size;
}

// E.g. recording chapter 3 as a.mp3 drops another book's chapter 7 entry naming a.mp3, then
// replaces or inserts this book's chapter 3 in order.
void BookRecordFile::Record(RecordedChapter chapter) {
    for (RecordedBook& book : record_.books) {
        std::erase_if(book.chapters, [&](const RecordedChapter& recorded) {
            return recorded.fileName == chapter.fileName;
        });
    }
    std::vector<RecordedChapter>& chapters = record_.books[bookIndex_].chapters;
    const auto place = std::lower_bound(
        chapters.begin(), chapters.end(), chapter.number,
        [](const RecordedChapter& recorded, int wanted) { return recorded.number < wanted; });
    // The same number replaces the old entry, so numbers stay unique.
    if (place != chapters.end() && place->number == chapter.number) {
        *place = std::move(chapter);
    } else {
        chapters.insert(place, std::move(chapter));
    }
}

bool BookRecordFile::Save() {
    PartFile file(folder_, std::string(kFileName));
    if (file.Open() && file.Write(BookRecordToJson(record_)) && file.Commit()) return true;
    error_ = file.error();
    detail_ = file.detail();
    return false;
}

// Always false, so callers return it directly; detail_ holds the system's message.
bool BookRecordFile::Fail(const char* what, std::error_code error) {
    error_ = Words(std::string(what) + " " + std::string(kFileName) + "：") + FileErrorText(error);
    detail_ = Text(error.message());
    return false;
}

// Unlike Load, a broken or unbelievable record is left in place and just yields nothing.
std::optional<BookRecord> PeekBookRecord(int folderDescriptor) {
    std::string bytes;
    std::error_code error;
    BookRecord record;
    if (ReadRecordBytes(folderDescriptor, bytes, error) != ReadOutcome::kRead ||
        BookRecordFromJson(bytes, record) != BookRecordFault::kNone) {
        return std::nullopt;
    }
    return record;
}

}  // namespace vantrel
