/*
 * Converts a folder's BookRecord to and from ordered JSON. Reading parses without exceptions,
 * checks the version, then passes each book through ReadBook and each chapter through ReadChapter,
 * which demand every key with its exact type and range. One set of file names is shared by all
 * books of a record, so a file claimed twice anywhere breaks the whole record. Chapters come out
 * sorted by number with no repeats.
 */
#include "workflow/book_record.h"

#include <algorithm>
#include <limits>
#include <nlohmann/json.hpp>
#include <set>

#include "workflow/safe_file_name.h"
#include "workflow/sha256.h"
#include "workflow/utc_time.h"

namespace vantrel {

namespace {

// Keys in the order they are written, so that a person reading the file finds "version"
// first and each chapter's number before its details.
using Json = nlohmann::ordered_json;

// Matched against lower-cased name tails, so each entry must itself be lower case.
constexpr std::string_view kAudioExtensions[] = {".mp3",  ".m4a",  ".aac", ".ogg",
                                                 ".opus", ".flac", ".wav", ".wma"};

// Lowers only ASCII A to Z in text and leaves other bytes alone; tail must already be lower case,
// so "Ch1.MP3" ends with ".mp3".
bool EndsWithIgnoringCase(std::string_view text, std::string_view tail) {
    return text.size() >= tail.size() &&
           std::equal(tail.begin(), tail.end(), text.end() - tail.size(), [](char lower, char c) {
               return (c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c) == lower;
           });
}

// A missing key or one of another type fails, and value is then left untouched.
bool ReadString(const Json& object, const char* key, std::string& value) {
    const auto found = object.find(key);
    if (found == object.end() || !found->is_string()) return false;
    value = found->get<std::string>();
    return true;
}

// Accepts only JSON integers within [least, most]; floats, strings and booleans fail. The library
// reports non-negative integers as unsigned, so that branch bounds them before the cast, keeping
// 2^64-1 from wrapping to -1.
bool ReadInteger(const Json& object, const char* key, std::int64_t least, std::int64_t most,
                 std::int64_t& value) {
    const auto found = object.find(key);
    if (found == object.end()) return false;
    if (found->is_number_unsigned()) {
        const auto number = found->get<std::uint64_t>();
        if (number > static_cast<std::uint64_t>(most)) return false;
        value = static_cast<std::int64_t>(number);
    } else if (found->is_number_integer()) {
        value = found->get<std::int64_t>();
    } else {
        return false;
    }
    // E.g. a size of -5 reads as signed and fails the least bound of 0.
    return value >= least && value <= most;
}

// All ten keys must be present with their types, so an absent etag breaks the chapter while an
// empty one is accepted.
bool ReadChapter(const Json& object, RecordedChapter& chapter) {
    if (!object.is_object()) return false;
    std::int64_t number = 0;
    const auto tagged = object.find("tagged");
    if (!ReadInteger(object, "number", 1, std::numeric_limits<int>::max(), number) ||
        !ReadString(object, "name", chapter.name) ||
        !ReadString(object, "file", chapter.fileName) ||
        !ReadInteger(object, "size", 0, std::numeric_limits<std::int64_t>::max(), chapter.size) ||
        !ReadString(object, "sha256", chapter.sha256) ||
        !ReadString(object, "media", chapter.mediaAddress) ||
        !ReadString(object, "etag", chapter.etag) ||
        !ReadString(object, "lastModified", chapter.lastModified) ||
        !ReadString(object, "savedAt", chapter.savedAt) || tagged == object.end() ||
        !tagged->is_boolean()) {
        return false;
    }
    chapter.number = static_cast<int>(number);
    chapter.tagged = tagged->get<bool>();
    // Fields are already filled into chapter even when this returns false; the caller discards it.
    return IsRecordableFileName(chapter.fileName) && IsSha256Hex(chapter.sha256) &&
           IsUtcTimeText(chapter.savedAt);
}

// fileNames spans all books of the record, so one file in two books is as broken as one file twice
// in one book.
bool ReadBook(const Json& object, RecordedBook& book, std::set<std::string>& fileNames) {
    if (!object.is_object() || !ReadString(object, "id", book.id) || book.id.empty() ||
        !ReadString(object, "name", book.name) || !ReadString(object, "category", book.category) ||
        !ReadString(object, "catalogue", book.catalogueAddress)) {
        return false;
    }
    const auto chapters = object.find("chapters");
    if (chapters == object.end() || !chapters->is_array()) return false;
    book.chapters.resize(chapters->size());
    for (std::size_t i = 0; i < chapters->size(); ++i) {
        RecordedChapter& chapter = book.chapters[i];
        if (!ReadChapter((*chapters)[i], chapter)) return false;
        // Two chapters in one file would each claim the other's bytes.
        if (!fileNames.insert(chapter.fileName).second) return false;
    }
    // The file may list chapters in any order; lookups by lower_bound need number order.
    std::sort(book.chapters.begin(), book.chapters.end(),
              [](const auto& a, const auto& b) { return a.number < b.number; });
    // After sorting, duplicates sit side by side: numbers 3, 1, 3 sort to 1, 3, 3 and fail.
    return std::adjacent_find(book.chapters.begin(), book.chapters.end(),
                              [](const auto& a, const auto& b) { return a.number == b.number; }) ==
           book.chapters.end();
}

}  // namespace

RecordedBook* BookRecord::Find(std::string_view bookId) {
    const auto found = std::find_if(books.begin(), books.end(),
                                    [&](const RecordedBook& book) { return book.id == bookId; });
    return found == books.end() ? nullptr : &*found;
}

// The result goes back as a const pointer, so nothing is changed through the cast.
const RecordedBook* BookRecord::Find(std::string_view bookId) const {
    return const_cast<BookRecord*>(this)->Find(bookId);
}

std::string BookRecordToJson(const BookRecord& record) {
    Json books = Json::array();
    for (const RecordedBook& book : record.books) {
        Json chapters = Json::array();
        for (const RecordedChapter& chapter : book.chapters) {
            chapters.push_back({{"number", chapter.number},
                                {"name", chapter.name},
                                {"file", chapter.fileName},
                                {"size", chapter.size},
                                {"sha256", chapter.sha256},
                                {"media", chapter.mediaAddress},
                                {"etag", chapter.etag},
                                {"lastModified", chapter.lastModified},
                                {"savedAt", chapter.savedAt},
                                {"tagged", chapter.tagged}});
        }
        books.push_back({{"id", book.id},
                         {"name", book.name},
                         {"category", book.category},
                         {"catalogue", book.catalogueAddress},
                         {"chapters", std::move(chapters)}});
    }
    const Json document = {{"version", kBookRecordVersion}, {"books", std::move(books)}};
    // A name that is not valid UTF-8 is written with U+FFFD rather than failing the record.
    return document.dump(1, '\t', false, Json::error_handler_t::replace) + "\n";
}

BookRecordFault BookRecordFromJson(std::string_view json, BookRecord& record) {
    // Cleared first, and filled only at the end from read, so on any fault the caller holds an
    // empty record, not a partial one.
    record = BookRecord();
    // A parse error yields a discarded value, which is not an object and so becomes kBroken.
    const Json document = Json::parse(json, nullptr, /*allow_exceptions=*/false);
    if (!document.is_object()) return BookRecordFault::kBroken;
    std::int64_t version = 0;
    if (!ReadInteger(document, "version", 1, std::numeric_limits<std::int64_t>::max(), version)) {
        return BookRecordFault::kBroken;
    }
    // Checked before any book is read, so a newer file is kNewer even if its books would not parse
    // here.
    if (version > kBookRecordVersion) return BookRecordFault::kNewer;
    const auto books = document.find("books");
    if (books == document.end() || !books->is_array()) return BookRecordFault::kBroken;
    BookRecord read;
    std::set<std::string> fileNames;
    for (const Json& object : *books) {
        RecordedBook book;
        // A second book with an id already read keeps ids unique by breaking the record.
        if (!ReadBook(object, book, fileNames) || read.Find(book.id)) {
            return BookRecordFault::kBroken;
        }
        read.books.push_back(std::move(book));
    }
    record = std::move(read);
    return BookRecordFault::kNone;
}

// Something must precede the extension: ".mp3" alone fails the size check, "01.MP3" passes.
bool IsRecordableFileName(std::string_view fileName) {
    return IsSafeFileName(fileName) &&
           std::any_of(std::begin(kAudioExtensions), std::end(kAudioExtensions),
                       [&](std::string_view extension) {
                           return fileName.size() > extension.size() &&
                                  EndsWithIgnoringCase(fileName, extension);
                       });
}

}  // namespace vantrel
