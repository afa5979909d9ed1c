/*
 * Runs DownloadChapters end to end against a local FixtureSite. The fixture queries the book
 * through QueryBook with a Session naming the site's hosts, keeps the Book, and downloads into a
 * temporary folder. Tests check one ChapterOutcome per requested number in request order, and how
 * failures, stops and clashing names are told apart. They also check that a folder blocked by a
 * file fetches nothing, and that the core leaves the window's shared globals untouched.
 */
#include "workflow/download_chapters.h"

#include <gtest/gtest.h>

#include <fstream>

#include "support/file_contents.h"
#include "support/fixture_site.h"
#include "support/temporary_folder.h"
#include "support/text_literals.h"
#include "workflow/download_report.h"
#include "workflow/globals.h"
#include "workflow/query_book.h"
#include "workflow/recording_observer.h"
#include "workflow/short_retry_pauses.h"

namespace vantrel::test {
namespace {

namespace fs = std::filesystem;
using Status = ChapterOutcome::Status;

// A book queried through the core from a local site, ready to download from.
class DownloadChaptersTest : public testing::Test {
protected:
    // Query must run before Download: it replaces the site, resets the session and stores the book
    // that Download reads. downloadFolder stays empty because Download passes its own folder.
    const Book& Query(FixtureBook book) {
        site_ = std::make_unique<FixtureSite>(std::move(book));
        session_ = Session{.site = {.webHost = Text(site_->webHost()),
                                    .mediaHost = Text(site_->mediaHost()),
                                    .downloadFolder = {}}};
        QueryResult result = QueryBook(T(site_->CatalogueUrl()), session_, observer_);
        EXPECT_TRUE(result.listed());
        book_ = std::move(result.book);
        return book_;
    }

    DownloadResult Download(ChapterSelection chapters) {
        return DownloadChapters(book_, {.chapters = std::move(chapters), .folder = folder()},
                                session_, observer_);
    }

    // The fixture never creates this folder; the download does, and one test puts a plain file
    // here instead.
    fs::path folder() const { return downloads_.path() / "yousheng"; }
    FixtureSite& site() { return *site_; }
    RecordingObserver& observer() { return observer_; }

private:
    std::unique_ptr<FixtureSite> site_;
    Session session_;
    Book book_;
    ShortRetryPauses pauses_;
    RecordingObserver observer_;
    TemporaryFolder downloads_;
};

// The outcome expected for one saved chapter: its file name is its name plus .mp3, and number
// equals lastNumber.
ChapterOutcome Saved(int number, const std::string& name, std::int64_t bytes) {
    return ChapterOutcome{.number = number,
                          .lastNumber = number,
                          .name = G(name),
                          .status = Status::kSaved,
                          .fileName = name + ".mp3",
                          .bytes = bytes};
}

TEST_F(DownloadChaptersTest, GivesOneOutcomePerChapterOfAList) {
    const FixtureBook book = SampleBook(5, 0.01);
    Query(book);
    // The order 4, 1, 99 is kept in the outcomes. 99 lies past the five chapters and becomes
    // kNotListed with no request made, so only two play pages are fetched.
    const DownloadResult result = Download(std::vector<int>{4, 1, 99});

    const auto size = [&book](int k) {
        return static_cast<std::int64_t>(
            book.chapters[static_cast<std::size_t>(k - 1)].audio.size());
    };
    ChapterOutcome notListed{.number = 99, .lastNumber = 99, .status = Status::kNotListed};
    notListed.reason = G("列表中没有此章");
    const std::vector<ChapterOutcome> expected = {Saved(4, "第4集", size(4)),
                                                  Saved(1, "第1集", size(1)), notListed};
    EXPECT_EQ(result.chapters, expected);
    EXPECT_EQ(result.folder, folder());
    EXPECT_FALSE(result.failure);
    // complete() is false because one chapter was not listed, even though nothing failed.
    EXPECT_FALSE(result.complete());
    EXPECT_EQ(FileContents(folder() / "第4集.mp3"), book.chapters[3].audio);
    EXPECT_EQ(site().PlayPageRequests().size(), 2u);
    // The window's shared values are the window's: the core never touches them.
    EXPECT_FALSE(gMediaUrlPattern.has_value());
    EXPECT_TRUE(gMediaUrl.empty());
    EXPECT_TRUE(gPlayPageText.empty());
}

TEST_F(DownloadChaptersTest, TellsFailuresStopsAndSharedNamesApart) {
    FixtureBook book = SampleBook(4, 0.01);
    book.chapters[2].name = "a?b";
    book.chapters[3].name = "a:b";
    Query(book);
    // Chapter 1's play page answers 404, so chapter 1 fails with the HTTP status in its reason
    // while later chapters still download.
    site().ServePlayPage(1, ErrorResponse(404, "Not Found"));
    // end is one past the last chapter: first 1 and end 5 cover chapters 1 to 4.
    const DownloadResult whole = Download(ChapterRange{.first = 1, .end = 5, .count = 4});
    ASSERT_EQ(whole.chapters.size(), 4u);
    EXPECT_EQ(whole.chapters[0].status, Status::kFailed);
    EXPECT_EQ(whole.chapters[0].reason, G("服务器返回错误 (HTTP 404)"));
    EXPECT_EQ(whole.chapters[1].status, Status::kSaved);
    // "a?b" and "a:b" both become a_b. The first keeps the plain name, and only the second is
    // marked sharedName and numbered " (2)".
    EXPECT_FALSE(whole.chapters[2].sharedName);
    EXPECT_EQ(whole.chapters[3].fileName, "a_b (2).mp3");
    EXPECT_TRUE(whole.chapters[3].sharedName);
    EXPECT_EQ(whole.Count(Status::kSaved), 3);

    // keepGoing turns false once progress reaches chapter 2, so chapter 2 is recorded as kStopped
    // and the summary counts only chapter 1's failure.
    observer().keepGoing = [](const ActivityProgress& progress) {
        return progress.chapterNumber < 2;
    };
    const DownloadResult stopped = Download(ChapterRange{.first = 1, .end = 5, .count = 4});
    EXPECT_TRUE(stopped.stopped);
    ASSERT_FALSE(stopped.chapters.empty());
    EXPECT_EQ(stopped.chapters.back().status, Status::kStopped);
    EXPECT_EQ(stopped.chapters.back().number, 2);
    EXPECT_EQ(DownloadSummary(stopped), G("下载已停止：成功 0 章，失败 1 章"));
}

TEST_F(DownloadChaptersTest, AFolderThatCannotTakeChaptersFetchesNothing) {
    Query(SampleBook(2, 0.01));
    fs::create_directories(folder().parent_path());
    // A plain file sits where the download folder should be, so preparation fails before any play
    // page is requested and the file keeps its contents.
    std::ofstream(folder()) << "a file";
    const DownloadResult result = Download(ChapterRange{.first = 1, .end = 3, .count = 2});
    ASSERT_TRUE(result.failure);
    EXPECT_EQ(result.failure->kind, DownloadFailure::Kind::kFolder);
    EXPECT_EQ(result.failure->reason,
              G("无法使用下载文件夹 " + folder().string() + "：已有同名文件"));
    EXPECT_TRUE(result.chapters.empty());
    EXPECT_TRUE(site().PlayPageRequests().empty());
    EXPECT_EQ(FileContents(folder()), "a file");
}

}  // namespace
}  // namespace vantrel::test
