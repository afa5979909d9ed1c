#pragma once

#include <cstddef>
#include <optional>
#include <string_view>
#include <system_error>

#include "text/text.h"
#include "workflow/book_record.h"
#include "workflow/download_folder.h"

namespace vantrel {

// The record file of a book's folder, ".vantrel-book.json", kept for the one book being
// downloaded into it: which of its chapters are saved there, under which file names. The
// file is read and replaced through the folder's descriptor only, and replaced whole (a
// temporary file put on disk and renamed over it), so that a crash or a power cut leaves
// the old record or the new one, never a mixture.
class BookRecordFile {
public:
    static constexpr std::string_view kFileName = ".vantrel-book.json";
    // Where a record that cannot be believed is set aside; the latest one replaces an older.
    static constexpr std::string_view kBadFileName = ".vantrel-book.json.bad";

    // book names the book being downloaded; its chapters are taken from the record. The
    // folder must outlive the record file, and should be locked (FolderLock) while it is in
    // use.
    BookRecordFile(const DownloadFolder& folder, RecordedBook book);

    // Reads the folder's record. A missing one means nothing is saved yet. A record that is
    // empty, cut short, not JSON, of a newer format or edited into nonsense is renamed to
    // kBadFileName, the download goes on as if nothing were saved, and notice() says so.
    // False with error() only when the record can neither be read nor set aside.
    bool Load();
    // When Load set a bad record aside: the words for the status line; empty otherwise.
    const Text& notice() const { return notice_; }

    // Whether the record can be written where it stands, found before any chapter is
    // fetched: writes the record's temporary file in full, then removes it. False with
    // error() when it cannot (a read-only folder, a full disk).
    bool CheckWritable();

    // Whether the chapter of this number is saved: the record lists it and its file is a
    // regular file (not a symbolic link) with the recorded size.
    bool IsSaved(int number) const;
    // The record's entry for the chapter of this number, or nullptr.
    const RecordedChapter* Find(int number) const;
    // This book's entry, its chapters in number order.
    const RecordedBook& book() const { return record_.books[bookIndex_]; }
    // Every book the folder's record holds, this one among them.
    const BookRecord& record() const { return record_; }

    // Enters a chapter whose file has its final name and is on disk. It replaces the entry
    // of the same number, and any entry, of any book, naming the same file: that file has
    // just been replaced. Kept in memory until Save.
    void Record(RecordedChapter chapter);
    // Replaces the record file with what is recorded; false with error() when it cannot.
    bool Save();

    // Why Load, CheckWritable or Save failed, in words for the user; the system's own in
    // detail().
    const Text& error() const { return error_; }
    const Text& detail() const { return detail_; }

private:
    bool Fail(const char* what, std::error_code error);
    void UseBook(RecordedBook book);

    const DownloadFolder& folder_;
    BookRecord record_;
    std::size_t bookIndex_ = 0;
    Text notice_;
    Text error_;
    Text detail_;
};

// What a folder's record holds, for a look that must change nothing: nothing when the
// folder has no record or one that cannot be read or believed.
std::optional<BookRecord> PeekBookRecord(int folderDescriptor);

}  // namespace vantrel
