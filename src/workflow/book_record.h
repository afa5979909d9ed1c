#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace vantrel {

// A chapter saved in a book's folder, as the folder's record keeps it. Texts are UTF-8.
struct RecordedChapter {
    int number = 0;  // the chapter's number in the book, from 1
    std::string name;
    std::string fileName;  // a plain name directly inside the folder
    std::int64_t size = 0;
    std::string sha256;  // of the saved bytes, lower-case hex
    std::string mediaAddress;
    // The validators the server gave with the body, empty when it gave none.
    std::string etag;
    std::string lastModified;
    std::string savedAt;  // ISO 8601 UTC, as UtcTimeText writes it
    bool tagged = false;  // whether the file's own tags were written

    friend bool operator==(const RecordedChapter&, const RecordedChapter&) = default;
};

// A book whose chapters are saved in the folder.
struct RecordedBook {
    std::string id;  // the site's number for the book; tells apart books of one name
    std::string name;
    std::string category;
    std::string catalogueAddress;
    std::vector<RecordedChapter> chapters;  // in chapter-number order, numbers unique

    friend bool operator==(const RecordedBook&, const RecordedBook&) = default;
};

// The record of one folder: usually a single book; several when chapters of different
// books are saved side by side in one folder.
struct BookRecord {
    std::vector<RecordedBook> books;  // ids unique

    RecordedBook* Find(std::string_view bookId);
    const RecordedBook* Find(std::string_view bookId) const;

    friend bool operator==(const BookRecord&, const BookRecord&) = default;
};

// The record's format; a record of a higher one was written by a newer Vantrel.
inline constexpr int kBookRecordVersion = 1;

// The record as the folder's record file holds it: UTF-8 JSON with the format number in
// its top-level "version" key.
std::string BookRecordToJson(const BookRecord& record);

enum class BookRecordFault {
    kNone,
    kBroken,  // not JSON, cut short, or holding something no Vantrel writes
    kNewer,   // written by a newer Vantrel, in a format this one does not know
};

// Reads a record file's bytes into record. Nothing in them is believed: wrong types, a
// missing key, a negative size, a number given twice, or a file name that is not a plain
// audio file name directly inside the folder all make the record broken.
BookRecordFault BookRecordFromJson(std::string_view json, BookRecord& record);

// Whether a recorded file name may be used: a name SafeFileName could have made, ending in
// the extension of an audio format.
bool IsRecordableFileName(std::string_view fileName);

}  // namespace vantrel
