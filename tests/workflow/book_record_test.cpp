/*
 * Tests the JSON form of the download record. BookRecordToJson writes a BookRecord with
 * kBookRecordVersion. BookRecordFromJson reads it back and returns kNone, kNewer for a larger
 * version such as 2, or kBroken for everything else it refuses. On any fault the output record is
 * left with no books. The refusal cases cover wrong types, missing keys, repeated ids, numbers and
 * file names, out-of-range numbers, and file names that are not plain audio names inside the
 * folder. IsRecordableFileName decides which endings count as audio.
 */
#include "workflow/book_record.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

namespace vantrel {
namespace {

using Json = nlohmann::json;

// Every field is set, including an etag with its quotes and an HTTP date, so the round trip covers
// each key.
RecordedChapter Chapter(int number, std::string fileName) {
    RecordedChapter chapter;
    chapter.number = number;
    chapter.name = "第" + std::to_string(number) + "集";
    chapter.fileName = std::move(fileName);
    chapter.size = 1234567;
    chapter.sha256 = std::string(64, 'a');
    chapter.mediaAddress = "http://media.example/1/" + std::to_string(number) + ".mp3";
    chapter.etag = "\"5f-abc\"";
    chapter.lastModified = "Wed, 01 May 2024 08:30:00 GMT";
    chapter.savedAt = "2024-05-01T08:30:00Z";
    return chapter;
}

// The first book's second chapter is tagged and its file name has parentheses and a space. The
// second book has empty strings and no chapters, which a reader must accept.
BookRecord TwoBooks() {
    BookRecord record;
    record.books.push_back(RecordedBook{"27417",
                                        "三国演义",
                                        "评书",
                                        "https://book.example/27417.htm",
                                        {Chapter(1, "第1集.mp3"), Chapter(2, "第2集 (2).mp3")}});
    record.books.back().chapters[1].tagged = true;
    record.books.push_back(RecordedBook{"9", "", "", "", {}});
    return record;
}

TEST(BookRecord, ComesBackFromItsJsonAsItWas) {
    const BookRecord record = TwoBooks();
    const std::string json = BookRecordToJson(record);
    BookRecord read;
    ASSERT_EQ(BookRecordFromJson(json, read), BookRecordFault::kNone) << json;
    EXPECT_EQ(read, record);
    EXPECT_EQ(Json::parse(json).at("version"), kBookRecordVersion);
    // The JSON ends with a closing brace and a newline.
    EXPECT_TRUE(json.ends_with("}\n"));
    EXPECT_NE(json.find("三国演义"), std::string::npos) << "UTF-8 kept as it is";
}

// Chapters are swapped in the JSON and an unknown key is added. The read result still equals the
// original, so chapters are ordered by number and extra keys are ignored.
TEST(BookRecord, ReadsChaptersInNumberOrderAndIgnoresKeysItDoesNotKnow) {
    Json document = Json::parse(BookRecordToJson(TwoBooks()));
    auto& chapters = document["books"][0]["chapters"];
    std::swap(chapters[0], chapters[1]);
    chapters[0]["comment"] = "added by hand";
    BookRecord read;
    ASSERT_EQ(BookRecordFromJson(document.dump(), read), BookRecordFault::kNone);
    EXPECT_EQ(read, TwoBooks());
}

// Every way a record can be broken leaves it unbelieved, however it came about.
TEST(BookRecord, BelievesNothingOfABrokenRecord) {
    const std::string good = BookRecordToJson(TwoBooks());
    // Each edit starts from a fresh parse of the good record, so every case breaks exactly one
    // thing.
    const auto edited = [&](auto edit) {
        Json document = Json::parse(good);
        edit(document);
        return document.dump();
    };
    // These edits change the first chapter of the first book, which keeps the rest valid.
    const auto chapterWith = [&](const char* key, Json value) {
        return edited([&](Json& d) { d["books"][0]["chapters"][0][key] = value; });
    };
    // Notable refusals: a version must be an integer, and a uint64 maximum counts as broken rather
    // than newer. "number twice" gives chapter 1 the number 2. "file shared" points chapter 1 at
    // chapter 2's file. "file too long" is 252 + 4 = 256 bytes, one over 255. The tagged key must
    // be present and boolean.
    const struct {
        const char* what;
        std::string json;
        BookRecordFault fault;
    } cases[] = {
        {"empty", "", BookRecordFault::kBroken},
        {"cut short", good.substr(0, good.size() / 2), BookRecordFault::kBroken},
        {"not JSON", "version=1\n", BookRecordFault::kBroken},
        {"not UTF-8", "{\"version\":1,\"books\":[],\"x\":\"\xff\"}", BookRecordFault::kBroken},
        {"an array", "[1]", BookRecordFault::kBroken},
        {"newer", edited([](Json& d) { d["version"] = 2; }), BookRecordFault::kNewer},
        {"far newer", edited([](Json& d) { d["version"] = 18446744073709551615u; }),
         BookRecordFault::kBroken},
        {"version 0", edited([](Json& d) { d["version"] = 0; }), BookRecordFault::kBroken},
        {"version text", edited([](Json& d) { d["version"] = "1"; }), BookRecordFault::kBroken},
        {"version float", edited([](Json& d) { d["version"] = 1.0; }), BookRecordFault::kBroken},
        {"no version", edited([](Json& d) { d.erase("version"); }), BookRecordFault::kBroken},
        {"no books", edited([](Json& d) { d.erase("books"); }), BookRecordFault::kBroken},
        {"books object", edited([](Json& d) { d["books"] = Json::object(); }),
         BookRecordFault::kBroken},
        {"book id empty", edited([](Json& d) { d["books"][0]["id"] = ""; }),
         BookRecordFault::kBroken},
        {"book id number", edited([](Json& d) { d["books"][0]["id"] = 27417; }),
         BookRecordFault::kBroken},
        {"book twice", edited([](Json& d) { d["books"][1]["id"] = "27417"; }),
         BookRecordFault::kBroken},
        {"no category", edited([](Json& d) { d["books"][0].erase("category"); }),
         BookRecordFault::kBroken},
        {"chapters null", edited([](Json& d) { d["books"][0]["chapters"] = nullptr; }),
         BookRecordFault::kBroken},
        {"chapter not object", edited([](Json& d) { d["books"][0]["chapters"][0] = 1; }),
         BookRecordFault::kBroken},
        {"number 0", chapterWith("number", 0), BookRecordFault::kBroken},
        {"number beyond int", chapterWith("number", 4294967297), BookRecordFault::kBroken},
        {"number text", chapterWith("number", "1"), BookRecordFault::kBroken},
        {"number twice", chapterWith("number", 2), BookRecordFault::kBroken},
        {"negative size", chapterWith("size", -1), BookRecordFault::kBroken},
        {"size float", chapterWith("size", 1.5), BookRecordFault::kBroken},
        {"size beyond int64", chapterWith("size", 9223372036854775808u), BookRecordFault::kBroken},
        {"tagged number", chapterWith("tagged", 1), BookRecordFault::kBroken},
        {"no tagged", edited([](Json& d) { d["books"][0]["chapters"][0].erase("tagged"); }),
         BookRecordFault::kBroken},
        {"etag null", chapterWith("etag", nullptr), BookRecordFault::kBroken},
        {"digest short", chapterWith("sha256", "abc"), BookRecordFault::kBroken},
        {"saved at local time", chapterWith("savedAt", "2024-05-01 16:30"),
         BookRecordFault::kBroken},
        {"file in parent", chapterWith("file", "../x.mp3"), BookRecordFault::kBroken},
        {"file in subfolder", chapterWith("file", "a/b.mp3"), BookRecordFault::kBroken},
        {"file absolute", chapterWith("file", "/etc/passwd"), BookRecordFault::kBroken},
        {"file dot dot", chapterWith("file", ".."), BookRecordFault::kBroken},
        {"file dot", chapterWith("file", "."), BookRecordFault::kBroken},
        {"file with NUL", chapterWith("file", std::string("a\0.mp3", 6)), BookRecordFault::kBroken},
        {"file with backslash", chapterWith("file", "a\\b.mp3"), BookRecordFault::kBroken},
        {"file too long", chapterWith("file", std::string(252, 'a') + ".mp3"),
         BookRecordFault::kBroken},
        {"file not audio", chapterWith("file", ".vantrel-book.json"), BookRecordFault::kBroken},
        {"file bare extension", chapterWith("file", ".mp3"), BookRecordFault::kBroken},
        {"file shared", chapterWith("file", "第2集 (2).mp3"), BookRecordFault::kBroken},
    };
    for (const auto& c : cases) {
        // Reading starts from a full record, so the test shows that a failure empties it rather
        // than leaving it as it was.
        BookRecord read = TwoBooks();
        EXPECT_EQ(BookRecordFromJson(c.json, read), c.fault) << c.what;
        EXPECT_TRUE(read.books.empty()) << c.what;
    }
}

TEST(IsRecordableFileName, TakesAudioExtensionsInAnyCase) {
    for (const char* name : {"a.mp3", "a.MP3", "a.m4a", "a.flac", "第1集 (2).mp3"}) {
        EXPECT_TRUE(IsRecordableFileName(name)) << name;
    }
    // Only the last extension counts, so "a.mp3.part" fails. A bare "mp3" has no extension, and
    // m3u8 is not audio.
    for (const char* name : {"a.mp3.part", "a.txt", "mp3", "a.json", "a.m3u8"}) {
        EXPECT_FALSE(IsRecordableFileName(name)) << name;
    }
}

}  // namespace
}  // namespace vantrel
