/*
 * Tests BookRecordFile, which keeps the per-folder file .vantrel-book.json listing the chapters
 * saved for each book in that folder. One BookRecordFile serves one folder and one book. Load
 * reads the record. Record adds a chapter entry, or replaces the entry with the same number.
 * IsSaved checks an entry against the file actually on disk. CheckWritable and Save work through a
 * temporary .vantrel-book.json.part file. A record that cannot be believed is renamed to
 * .vantrel-book.json.bad, a notice is set once, and the book carries on as if nothing had been
 * saved. PeekBookRecord reads a record without moving anything.
 */
#include "workflow/book_record_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "support/file_contents.h"
#include "support/temporary_folder.h"
#include "support/text_literals.h"

namespace vantrel {
namespace {

namespace fs = std::filesystem;
using Json = nlohmann::json;
using test::G;

// The book's id is 27417, and it starts with no chapters.
RecordedBook ThisBook() { return RecordedBook{"27417", "三国演义", "评书", "https://b/1.htm", {}}; }

// Every field is fixed from the arguments, so a loaded chapter can be compared whole with a
// freshly built one.
RecordedChapter Chapter(int number, std::string fileName, std::int64_t size) {
    RecordedChapter chapter;
    chapter.number = number;
    chapter.name = "第" + std::to_string(number) + "集";
    chapter.fileName = std::move(fileName);
    chapter.size = size;
    chapter.sha256 = std::string(64, '0');
    chapter.mediaAddress = "http://m/" + std::to_string(number) + ".mp3";
    chapter.savedAt = "2024-05-01T08:30:00Z";
    return chapter;
}

class BookRecordFileTest : public testing::Test {
protected:
    // Members are destroyed in reverse order, so folder_ is gone before temporary_ removes the
    // folder.
    BookRecordFileTest() {
        std::error_code error;
        folder_.emplace(*DownloadFolder::Open(temporary_.path(), error));
    }
    const DownloadFolder& folder() const { return *folder_; }
    fs::path At(std::string_view name) const { return temporary_.path() / name; }
    void Put(std::string_view name, const std::string& bytes) const {
        // Binary mode writes the given bytes unchanged, including the non-UTF-8 cases below.
        std::ofstream(At(name), std::ios::binary) << bytes;
    }
    // A good record of this book with chapter 1 in "a.mp3" of three bytes.
    std::string GoodRecord() const {
        BookRecordFile file(folder(), ThisBook());
        file.Record(Chapter(1, "a.mp3", 3));
        // The JSON is built in memory without touching the folder, so each test decides whether
        // and where it is written.
        return BookRecordToJson(file.record());
    }
    std::vector<std::string> Entries() const {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(temporary_.path())) {
            names.push_back(entry.path().filename().string());
        }
        // Sorting keeps comparisons independent of the order in which the directory is listed.
        std::sort(names.begin(), names.end());
        return names;
    }

private:
    test::TemporaryFolder temporary_;
    std::optional<DownloadFolder> folder_;
};

TEST_F(BookRecordFileTest, SavesWholeAndLoadsWhatWasSaved) {
    Put("a.mp3", "abc");
    Put("b.mp3", "de");
    {
        BookRecordFile file(folder(), ThisBook());
        ASSERT_TRUE(file.Load());
        // A missing record is not an error, and it produces no notice.
        EXPECT_TRUE(file.book().chapters.empty()) << "a missing record: nothing saved yet";
        EXPECT_TRUE(file.notice().empty());
        ASSERT_TRUE(file.CheckWritable());
        file.Record(Chapter(2, "b.mp3", 2));
        // Chapters recorded as 2 then 1 load back as 1 then 2.
        file.Record(Chapter(1, "a.mp3", 3));
        ASSERT_TRUE(file.Save()) << file.error().str();
    }
    // After Save only the record and the audio files remain, so the .part file has been renamed or
    // removed.
    EXPECT_EQ(Entries(), (std::vector<std::string>{".vantrel-book.json", "a.mp3", "b.mp3"}))
        << "no temporary file is left";

    RecordedBook renamed = ThisBook();
    renamed.name = "三国演义（新版）";
    BookRecordFile file(folder(), renamed);
    ASSERT_TRUE(file.Load());
    ASSERT_EQ(file.book().chapters.size(), 2u);
    EXPECT_EQ(file.book().chapters[0], Chapter(1, "a.mp3", 3));
    EXPECT_EQ(file.book().chapters[1], Chapter(2, "b.mp3", 2));
    // The loaded book takes the name passed to the constructor, not the stored one.
    EXPECT_EQ(file.book().name, renamed.name) << "the site's current name wins";
    // Chapters 1 and 2 count as saved because a.mp3 holds 3 bytes and b.mp3 holds 2, matching the
    // recorded sizes.
    EXPECT_TRUE(file.IsSaved(1));
    EXPECT_TRUE(file.IsSaved(2));
    EXPECT_FALSE(file.IsSaved(3));
}

// Two books share one folder. Book 27417 claims 第1集.mp3 for its chapter 2, so book 9 loses its
// entry for that file and keeps only 第2集.mp3. None of these files needs to exist for Save.
TEST_F(BookRecordFileTest, KeepsOtherBooksOfAFlatFolderAndDropsEntriesOfAReplacedFile) {
    BookRecordFile other(folder(), RecordedBook{"9", "水浒传", "", "", {}});
    other.Record(Chapter(1, "第1集.mp3", 3));
    other.Record(Chapter(2, "第2集.mp3", 3));
    ASSERT_TRUE(other.Save());

    BookRecordFile file(folder(), ThisBook());
    ASSERT_TRUE(file.Load());
    file.Record(Chapter(1, "第1集.mp3", 5));
    file.Record(Chapter(1, "x.mp3", 5));  // a later save of the same chapter replaces the first
    file.Record(Chapter(2, "第1集.mp3", 5));
    ASSERT_TRUE(file.Save());

    BookRecordFile reread(folder(), RecordedBook{"9", "水浒传", "", "", {}});
    ASSERT_TRUE(reread.Load());
    ASSERT_EQ(reread.record().books.size(), 2u);
    ASSERT_EQ(reread.book().chapters.size(), 1u);
    EXPECT_EQ(reread.book().chapters[0].fileName, "第2集.mp3");
    const RecordedBook* book = reread.record().Find("27417");
    ASSERT_TRUE(book);
    ASSERT_EQ(book->chapters.size(), 2u);
    EXPECT_EQ(book->chapters[0].fileName, "x.mp3");
    EXPECT_EQ(book->chapters[1].fileName, "第1集.mp3");
}

// Only ok.mp3 is a regular file of the recorded 3 bytes. The others fail for different reasons: a
// 2-byte file, a symbolic link to a 3-byte file elsewhere, a folder, a FIFO, and a missing file.
TEST_F(BookRecordFileTest, CountsAChapterSavedOnlyWhenItsOwnRegularFileHasTheRecordedSize) {
    fs::create_directory(At("outside"));
    std::ofstream(At("outside") / "x.mp3") << "abc";
    Put("ok.mp3", "abc");
    Put("short.mp3", "ab");
    fs::create_symlink(At("outside") / "x.mp3", At("link.mp3"));
    fs::create_directory(At("folder.mp3"));
    ASSERT_EQ(::mkfifo(At("fifo.mp3").c_str(), 0644), 0);

    BookRecordFile file(folder(), ThisBook());
    const char* names[] = {"ok.mp3",     "short.mp3", "link.mp3",
                           "folder.mp3", "fifo.mp3",  "missing.mp3"};
    // Chapter i + 1 is recorded in names[i], each with size 3.
    for (int i = 0; i < 6; ++i) file.Record(Chapter(i + 1, names[i], 3));
    EXPECT_TRUE(file.IsSaved(1));
    for (int number = 2; number <= 6; ++number)
        EXPECT_FALSE(file.IsSaved(number)) << names[number - 1];
}

TEST_F(BookRecordFileTest, SetsABadRecordAsideAndGoesOnAsIfNothingWereSaved) {
    const std::string good = GoodRecord();
    // The edit changes only the first chapter's file name, so the rest of the record stays valid.
    const auto withFile = [&](const std::string& fileName) {
        Json document = Json::parse(good);
        document["books"][0]["chapters"][0]["file"] = fileName;
        return document.dump();
    };
    // Each case must be set aside on Load. Only the version-99 record gets the newer-version
    // notice; every other case gets the damaged-record notice.
    const struct {
        const char* what;
        std::string bytes;
        const char* notice;
    } cases[] = {
        {"empty", "", "下载记录已损坏，已另存为 .vantrel-book.json.bad"},
        {"cut short", good.substr(0, good.size() - 5),
         "下载记录已损坏，已另存为 .vantrel-book.json.bad"},
        {"not JSON", "\x89PNG\r\n", "下载记录已损坏，已另存为 .vantrel-book.json.bad"},
        {"newer", Json{{"version", 99}, {"books", "?"}}.dump(),
         "下载记录来自更新版本的 Vantrel，已另存为 .vantrel-book.json.bad"},
        {"wrong type", Json{{"version", 1}, {"books", {{{"id", 1}}}}}.dump(),
         "下载记录已损坏，已另存为 .vantrel-book.json.bad"},
        {"file in parent", withFile("../a.mp3"), "下载记录已损坏，已另存为 .vantrel-book.json.bad"},
        {"file in subfolder", withFile("sub/a.mp3"),
         "下载记录已损坏，已另存为 .vantrel-book.json.bad"},
        {"file dot dot", withFile(".."), "下载记录已损坏，已另存为 .vantrel-book.json.bad"},
    };
    // a.mp3 and sub/a.mp3 both exist, so a bad path is rejected for its shape, not because the
    // file is missing.
    Put("a.mp3", "abc");
    fs::create_directory(At("sub"));
    std::ofstream(At("sub") / "a.mp3") << "abc";
    for (const auto& c : cases) {
        Put(".vantrel-book.json", c.bytes);
        BookRecordFile file(folder(), ThisBook());
        ASSERT_TRUE(file.Load()) << c.what;
        EXPECT_EQ(file.notice(), G(c.notice)) << c.what;
        EXPECT_TRUE(file.book().chapters.empty()) << c.what;
        EXPECT_FALSE(file.IsSaved(1)) << c.what;
        EXPECT_FALSE(fs::exists(At(".vantrel-book.json"))) << c.what;
        // Each case overwrites the previous .bad file.
        EXPECT_EQ(test::FileContents(At(".vantrel-book.json.bad")), c.bytes)
            << c.what << ": the latest bad record is kept";
        EXPECT_TRUE(fs::exists(At("a.mp3"))) << c.what << ": a bad record costs no file";

        // After Save writes a good record, a new Load gives no notice, so the notice is reported
        // only once.
        ASSERT_TRUE(file.Save()) << c.what;
        BookRecordFile again(folder(), ThisBook());
        ASSERT_TRUE(again.Load());
        EXPECT_TRUE(again.notice().empty()) << c.what << ": said once";
    }
}

TEST_F(BookRecordFileTest, SetsASymbolicLinkAsideWithoutFollowingIt) {
    fs::create_directory(At("elsewhere"));
    const fs::path target = At("elsewhere") / "record.json";
    std::ofstream(target) << GoodRecord();
    fs::create_symlink(target, At(".vantrel-book.json"));
    BookRecordFile file(folder(), ThisBook());
    ASSERT_TRUE(file.Load());
    EXPECT_FALSE(file.notice().empty());
    EXPECT_TRUE(file.book().chapters.empty());
    // The link itself is renamed, and its target is neither read as the record nor changed.
    EXPECT_TRUE(fs::is_symlink(At(".vantrel-book.json.bad")));
    file.Record(Chapter(1, "a.mp3", 3));
    ASSERT_TRUE(file.Save());
    EXPECT_EQ(test::FileContents(target), GoodRecord()) << "what the link pointed to is untouched";
    // The new record is a regular file written in the folder, not through the old link.
    EXPECT_FALSE(fs::is_symlink(At(".vantrel-book.json")));
}

TEST_F(BookRecordFileTest, ExplainsARecordItCanNeitherReadNorWrite) {
    fs::create_directory(At(".vantrel-book.json"));
    BookRecordFile unreadable(folder(), ThisBook());
    // A folder where the record should be makes Load fail with an error rather than be set aside.
    EXPECT_FALSE(unreadable.Load());
    EXPECT_EQ(unreadable.error(), G("无法读取下载记录 .vantrel-book.json：已有同名文件夹"));
    fs::remove(At(".vantrel-book.json"));

    // A folder where the temporary file goes stands for any reason it cannot be made, such
    // as a read-only folder, which the tests cannot rely on when they run as root.
    fs::create_directory(At(".vantrel-book.json.part"));
    BookRecordFile file(folder(), ThisBook());
    ASSERT_TRUE(file.Load());
    EXPECT_FALSE(file.CheckWritable());
    EXPECT_EQ(file.error(), G("无法创建文件 .vantrel-book.json.part：已有同名文件夹"));
    // Besides the short error, a non-empty detail is kept.
    EXPECT_FALSE(file.detail().empty());
    // Save fails the same way, and no record file appears.
    EXPECT_FALSE(file.Save());
    EXPECT_FALSE(fs::exists(At(".vantrel-book.json")));
}

TEST_F(BookRecordFileTest, FindsARecordUnwritableInAReadOnlyFolder) {
    // Root ignores permission bits, so this check would not hold when run as root.
    if (::geteuid() == 0) GTEST_SKIP() << "root writes in a read-only folder";
    fs::permissions(At(""), fs::perms::owner_read | fs::perms::owner_exec);
    BookRecordFile file(folder(), ThisBook());
    EXPECT_TRUE(file.Load());
    EXPECT_FALSE(file.CheckWritable());
    EXPECT_EQ(file.error(), G("无法创建文件 .vantrel-book.json.part：没有权限"));
    // Permissions are restored so the temporary folder can be removed. EXPECT failures above do
    // not skip this line.
    fs::permissions(At(""), fs::perms::owner_all);
}

TEST_F(BookRecordFileTest, PeeksWithoutSettingAnythingAside) {
    // Missing and unbelievable records both give nullopt, and a broken record stays where it is.
    EXPECT_FALSE(PeekBookRecord(folder().descriptor()));
    Put(".vantrel-book.json", "{");
    EXPECT_FALSE(PeekBookRecord(folder().descriptor()));
    EXPECT_TRUE(fs::exists(At(".vantrel-book.json")));
    Put(".vantrel-book.json", GoodRecord());
    const std::optional<BookRecord> record = PeekBookRecord(folder().descriptor());
    ASSERT_TRUE(record);
    EXPECT_TRUE(record->Find("27417"));
}

}  // namespace
}  // namespace vantrel
