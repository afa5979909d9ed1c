// Downloads that keep the folder's record: a book that can be taken up again.

#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <fstream>

#include "support/file_contents.h"
#include "support/fixture_site.h"
#include "support/temporary_folder.h"
#include "support/text_literals.h"
#include "workflow/book_record_file.h"
#include "workflow/download_chapters.h"
#include "workflow/download_report.h"
#include "workflow/folder_lock.h"
#include "workflow/query_book.h"
#include "workflow/recording_observer.h"
#include "workflow/short_retry_pauses.h"

namespace vantrel::test {
namespace {

namespace fs = std::filesystem;
using Status = ChapterOutcome::Status;

// Each book gets its own folder and a record of what was saved, which later runs consult to skip
// chapters.
constexpr DownloadOptions kBookOptions{.bookFolder = true, .keepRecord = true};

// A local site for each book, the download folder they share, and the core in between.
class BookDownloadTest : public testing::Test {
protected:
    // One book's local site, the session pointing at its hosts, and the book as the query listed
    // it.
    struct Shelf {
        std::unique_ptr<FixtureSite> site;
        Session session;
        Book book;
    };

    // Queries the site's catalogue and keeps the listed book; the returned reference stays valid
    // because a deque never moves existing elements when one is added at the end.
    Shelf& AddBook(FixtureBook fixture) {
        Shelf& shelf = shelves_.emplace_back();
        shelf.site = std::make_unique<FixtureSite>(std::move(fixture));
        shelf.session = Session{.site = {.webHost = Text(shelf.site->webHost()),
                                         .mediaHost = Text(shelf.site->mediaHost()),
                                         .downloadFolder = {}}};
        QueryResult result = QueryBook(T(shelf.site->CatalogueUrl()), shelf.session, observer_);
        EXPECT_TRUE(result.listed());
        shelf.book = std::move(result.book);
        return shelf;
    }

    // Chapters run from first up to but not including end, so (1, 5) covers four chapters; the
    // range's third field is that count.
    DownloadResult Download(const Shelf& shelf, int first, int end,
                            DownloadOptions options = kBookOptions) {
        return DownloadChapters(shelf.book,
                                {.chapters = ChapterRange{first, end, end - first},
                                 .folder = downloads(),
                                 .options = options},
                                shelf.session, observer_);
    }

    // Downloads go under a fixed subfolder of the temporary folder, and bookFolder is the folder a
    // book named 三国演义 is given there.
    fs::path downloads() const { return folder_.path() / "yousheng"; }
    fs::path bookFolder() const { return downloads() / "三国演义"; }
    RecordingObserver& observer() { return observer_; }

private:
    ShortRetryPauses pauses_;
    std::deque<Shelf> shelves_;  // a deque: a shelf stays where it is as more come
    RecordingObserver observer_;
    TemporaryFolder folder_;
};

// Lists each chapter's status in the order the result gives them.
std::vector<Status> Statuses(const DownloadResult& result) {
    std::vector<Status> statuses;
    for (const ChapterOutcome& chapter : result.chapters) statuses.push_back(chapter.status);
    return statuses;
}

// Counts every play-page and media request the site has served so far, to show whether a run
// reached the site at all.
std::size_t Requests(const FixtureSite& site) {
    return site.PlayPageRequests().size() + site.MediaRequests().size();
}

// The first run saves chapters 1 to 4; the second finds each one recorded and whole on disk, and
// makes no request at all.
TEST_F(BookDownloadTest, ASecondRunOverASavedRangeFetchesNothing) {
    const Shelf& shelf = AddBook(SampleBook(4, 0.01));
    const DownloadResult first = Download(shelf, 1, 5);
    ASSERT_TRUE(first.complete());
    EXPECT_EQ(first.folder, bookFolder());
    EXPECT_EQ(FileContents(bookFolder() / "第3集.mp3"), shelf.site->book().chapters[2].audio);
    const std::size_t requests = Requests(*shelf.site);

    // Cleared so that the last progress report seen belongs to the second run.
    observer().progress.clear();
    const DownloadResult second = Download(shelf, 1, 5);
    EXPECT_EQ(Requests(*shelf.site), requests);
    EXPECT_EQ(Statuses(second), std::vector<Status>(4, Status::kSkipped));
    EXPECT_EQ(second.chapters[0].fileName, "第1集.mp3");
    EXPECT_EQ(DownloadSummary(second), G("下载完成：保存 0 章，跳过 4 章（已保存）"));
    ASSERT_FALSE(observer().progress.empty());
    EXPECT_EQ(observer().progress.back().stage, ActivityProgress::Stage::kAlreadySaved);

    // --force fetches every chapter again.
    DownloadOptions force = kBookOptions;
    force.force = true;
    EXPECT_EQ(Statuses(Download(shelf, 1, 3, force)), std::vector<Status>(2, Status::kSaved));
    // Four media requests from the first run plus two forced ones make six.
    EXPECT_EQ(shelf.site->MediaRequests().size(), 6u);
}

// After the first run saves chapters 1 to 4, chapter 1 is deleted, chapter 2 is cut to 100 bytes,
// and a chapter 5 file appears that the record never listed; only those three are fetched again.
TEST_F(BookDownloadTest, OnlyAFileThatIsGoneCutOrUnrecordedIsFetchedAgain) {
    const Shelf& shelf = AddBook(SampleBook(5, 0.01));
    ASSERT_TRUE(Download(shelf, 1, 5).complete());
    fs::remove(bookFolder() / "第1集.mp3");
    fs::resize_file(bookFolder() / "第2集.mp3", 100);
    std::ofstream(bookFolder() / "第5集.mp3") << "made by another program";

    const DownloadResult again = Download(shelf, 1, 6);
    EXPECT_EQ(Statuses(again),
              (std::vector<Status>{Status::kSaved, Status::kSaved, Status::kSkipped,
                                   Status::kSkipped, Status::kSaved}));
    // MediaRequests(k) counts one chapter's fetches: chapter 1 was fetched twice, while chapter 3
    // was served only by the first run.
    EXPECT_EQ(shelf.site->MediaRequests(1).size(), 2u);
    EXPECT_EQ(shelf.site->MediaRequests(3).size(), 1u);
    for (int k : {1, 2, 5}) {
        EXPECT_EQ(FileContents(bookFolder() / ("第" + std::to_string(k) + "集.mp3")),
                  shelf.site->book().chapters[static_cast<std::size_t>(k - 1)].audio);
    }
}

// Two books share a name but not an id: the second run's folder takes a (2) suffix, and the first
// book's files stay untouched.
TEST_F(BookDownloadTest, TwoBooksOfOneNameKeepEveryFile) {
    FixtureBook other = SampleBook(2, 0.02);
    other.id = "99";
    const Shelf& first = AddBook(SampleBook(2, 0.01));
    const Shelf& second = AddBook(other);
    ASSERT_TRUE(Download(first, 1, 3).complete());
    const DownloadResult result = Download(second, 1, 3);
    ASSERT_TRUE(result.complete());
    EXPECT_EQ(result.folder, downloads() / "三国演义 (2)");
    EXPECT_EQ(FileContents(bookFolder() / "第1集.mp3"), first.site->book().chapters[0].audio);
    EXPECT_EQ(FileContents(result.folder / "第1集.mp3"), other.chapters[0].audio);

    // In one folder the record tells them apart and the second book's file takes another name.
    const DownloadOptions flat{.keepRecord = true};
    // Without book folders, chapter 1 of each book goes into the download folder itself, and a
    // rerun of the first book still skips its own file there.
    ASSERT_TRUE(Download(first, 1, 2, flat).complete());
    const DownloadResult shared = Download(second, 1, 2, flat);
    ASSERT_EQ(shared.chapters.size(), 1u);
    EXPECT_EQ(shared.chapters[0].fileName, "第1集 (2).mp3");
    EXPECT_TRUE(shared.chapters[0].sharedName);
    EXPECT_EQ(FileContents(downloads() / "第1集.mp3"), first.site->book().chapters[0].audio);
    EXPECT_EQ(FileContents(downloads() / "第1集 (2).mp3"), other.chapters[0].audio);
    EXPECT_EQ(Statuses(Download(first, 1, 2, flat)), std::vector<Status>{Status::kSkipped});
}

// Names with path separators or parent steps must still yield a folder directly under downloads;
// each name gets its own id, so each book is a new one.
TEST_F(BookDownloadTest, AHostileBookNameStaysInsideTheDownloadFolder) {
    for (const char* name : {"../../x", "a/b", ".."}) {
        FixtureBook book = SampleBook(1, 0.01);
        book.name = name;
        book.id = std::to_string(std::hash<std::string>()(name) % 100000);
        const DownloadResult result = Download(AddBook(book), 1, 2);
        ASSERT_TRUE(result.complete()) << name;
        EXPECT_EQ(result.folder.parent_path(), downloads()) << name;
        EXPECT_TRUE(fs::is_regular_file(result.folder / "第1集.mp3")) << name;
    }
    // Nothing may appear beside the download folder in the temporary folder.
    std::vector<fs::path> outside;
    for (const auto& entry : fs::directory_iterator(downloads().parent_path())) {
        if (entry.path() != downloads()) outside.push_back(entry.path());
    }
    EXPECT_TRUE(outside.empty());
}

// A record cut off mid-JSON is renamed with a .bad suffix and the run completes with a notice; the
// notice is given only on the run that set the record aside.
TEST_F(BookDownloadTest, ABadRecordIsSetAsideAndTheRunGoesOn) {
    const Shelf& shelf = AddBook(SampleBook(2, 0.01));
    fs::create_directories(bookFolder());
    std::ofstream(bookFolder() / ".vantrel-book.json") << R"({"version": 1, "books": [{)";
    const DownloadResult result = Download(shelf, 1, 3);
    EXPECT_TRUE(result.complete());
    EXPECT_FALSE(result.notice.empty());
    EXPECT_EQ(FileContents(bookFolder() / ".vantrel-book.json.bad"),
              R"({"version": 1, "books": [{)");
    EXPECT_TRUE(Download(shelf, 1, 3).notice.empty()) << "said once";
}

// A crash after a chapter's rename and before the record's update: the chapter is on disk
// but not recorded, so the next run fetches it again and loses nothing.
TEST_F(BookDownloadTest, AChapterTheRecordMissedIsFetchedAgain) {
    // Putting back the record written after chapter 1 leaves chapter 2 on disk but unrecorded; its
    // media count of two shows that it was fetched again.
    const Shelf& shelf = AddBook(SampleBook(3, 0.01));
    ASSERT_TRUE(Download(shelf, 1, 2).complete());
    const std::string recordBefore = FileContents(bookFolder() / ".vantrel-book.json");
    ASSERT_TRUE(Download(shelf, 2, 3).complete());
    std::ofstream(bookFolder() / ".vantrel-book.json", std::ios::trunc) << recordBefore;

    EXPECT_EQ(Statuses(Download(shelf, 1, 4)),
              (std::vector<Status>{Status::kSkipped, Status::kSaved, Status::kSaved}));
    EXPECT_EQ(shelf.site->MediaRequests(2).size(), 2u);
    EXPECT_EQ(FileContents(bookFolder() / "第2集.mp3"), shelf.site->book().chapters[1].audio);
}

// Holding the book folder's lock here stands for another running download; the refused run must
// report kBusy before making any request.
TEST_F(BookDownloadTest, ASecondRunOnTheSameFolderIsRefused) {
    const Shelf& shelf = AddBook(SampleBook(2, 0.01));
    ASSERT_TRUE(Download(shelf, 1, 2).complete());
    std::error_code error;
    const auto folder = DownloadFolder::Open(bookFolder(), error);
    ASSERT_TRUE(folder);
    Text reason;
    const auto lock = FolderLock::Take(*folder, reason);
    ASSERT_TRUE(lock);
    const std::size_t requests = Requests(*shelf.site);
    // The lock taken above is still held here, since it lives to the end of the test.
    const DownloadResult refused = Download(shelf, 1, 3);
    ASSERT_TRUE(refused.failure);
    EXPECT_EQ(refused.failure->kind, DownloadFailure::Kind::kBusy);
    EXPECT_EQ(refused.failure->reason, G("这本书正在另一个窗口或终端中下载"));
    EXPECT_EQ(Requests(*shelf.site), requests);
}

// Chapters 2 and 3 are saved before chapter 1, yet the playlist lists 1 to 3 in chapter order.
TEST_F(BookDownloadTest, ThePlaylistListsEverySavedChapterInOrder) {
    const Shelf& shelf = AddBook(SampleBook(3, 0.01));
    ASSERT_TRUE(Download(shelf, 2, 4).complete());
    ASSERT_TRUE(Download(shelf, 1, 2).complete());
    EXPECT_EQ(FileContents(bookFolder() / "三国演义.m3u8"),
              "#EXTM3U\n"
              "#EXTINF:-1,第1集\n第1集.mp3\n"
              "#EXTINF:-1,第2集\n第2集.mp3\n"
              "#EXTINF:-1,第3集\n第3集.mp3\n");
}

// With numbered names the chapter number is padded to three digits, so 9 becomes 009 and 10
// becomes 010, and names sort in book order.
TEST_F(BookDownloadTest, NumberedNamesSortAsTheBookGoes) {
    const Shelf& shelf = AddBook(SampleBook(12, 0.01));
    DownloadOptions numbered = kBookOptions;
    numbered.numberedNames = true;
    const DownloadResult result = Download(shelf, 9, 11, numbered);
    ASSERT_TRUE(result.complete());
    EXPECT_EQ(result.chapters[0].fileName, "009 第9集.mp3");
    EXPECT_EQ(result.chapters[1].fileName, "010 第10集.mp3");
    EXPECT_FALSE(result.chapters[1].sharedName);
}

// The first run saves chapter 1 untagged; the tagged run over chapters 1 and 2 tags chapter 1
// without fetching it again, as MediaRequests(1) staying at 1 shows, and fetches chapter 2 tagged.
TEST_F(BookDownloadTest, TagsAreWrittenAndAddedLaterWithoutAFetch) {
    const Shelf& shelf = AddBook(SampleBook(2, 0.01));
    ASSERT_TRUE(Download(shelf, 1, 2).complete());
    EXPECT_EQ(FileContents(bookFolder() / "第1集.mp3"), shelf.site->book().chapters[0].audio);

    DownloadOptions tagged = kBookOptions;
    tagged.tags = true;
    const DownloadResult result = Download(shelf, 1, 3, tagged);
    ASSERT_TRUE(result.complete());
    EXPECT_EQ(Statuses(result), (std::vector<Status>{Status::kSkipped, Status::kSaved}));
    EXPECT_EQ(shelf.site->MediaRequests(1).size(), 1u);
    for (const char* name : {"第1集.mp3", "第2集.mp3"}) {
        EXPECT_EQ(FileContents(bookFolder() / name).substr(0, 3), "ID3") << name;
    }
    // Reads the record back under the sample book's id to check that both chapters are marked
    // tagged and recorded at their size after tagging.
    std::error_code error;
    const auto folder = DownloadFolder::Open(bookFolder(), error);
    BookRecordFile record(
        *folder,
        RecordedBook{
            .id = "27417", .name = {}, .category = {}, .catalogueAddress = {}, .chapters = {}});
    ASSERT_TRUE(record.Load());
    for (int k : {1, 2}) {
        ASSERT_TRUE(record.IsSaved(k)) << k;
        EXPECT_TRUE(record.Find(k)->tagged) << k;
        EXPECT_EQ(
            record.Find(k)->size,
            static_cast<std::int64_t>(fs::file_size(bookFolder() / record.Find(k)->fileName)));
    }
}

// A 150 ms pause produces progress reports with time left before the next chapter.
TEST_F(BookDownloadTest, APauseBetweenChaptersCountsDownAndAStopEndsIt) {
    const Shelf& shelf = AddBook(SampleBook(3, 0.01));
    DownloadOptions paused = kBookOptions;
    paused.pauseBetweenChapters = std::chrono::milliseconds(150);
    ASSERT_TRUE(Download(shelf, 1, 3, paused).complete());
    const auto waited = std::ranges::count_if(
        observer().progress, [](const ActivityProgress& p) { return p.nextChapterIn.count() > 0; });
    EXPECT_GT(waited, 0);

    // keepGoing refuses any report that shows time still left, so the hour-long pause is cut at
    // its first count and the result's last chapter ends as stopped; force makes every chapter be
    // fetched rather than skipped.
    observer().keepGoing = [](const ActivityProgress& progress) {
        return progress.nextChapterIn.count() == 0;
    };
    paused.pauseBetweenChapters = std::chrono::hours(1);
    DownloadOptions fresh = paused;
    fresh.force = true;
    const DownloadResult stopped = Download(shelf, 1, 4, fresh);
    EXPECT_TRUE(stopped.stopped);
    EXPECT_EQ(stopped.chapters.back().status, Status::kStopped);
}

}  // namespace
}  // namespace vantrel::test
