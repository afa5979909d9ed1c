/*
 * Tests the download step. After a query has listed chapters, OnDownloadClicked reads the first
 * and end chapter boxes and settles them into a range. For each chapter in order it fetches the
 * play page, takes the media address from it, and saves the audio into the download folder. The
 * fixture site logs each request, so tests compare which chapters were asked for. The view
 * collects messages and exactly one closing summary, whose message ends with a line naming the
 * folder. A chapter that fails is listed in the summary, and any earlier file for it is kept.
 */
#include "workflow/chapter_download.h"

#include <gtest/gtest.h>

#include <fstream>

#include "http/http_timeouts.h"
#include "support/file_contents.h"
#include "support/fixture_pages.h"
#include "support/silent_mp3.h"
#include "support/text_literals.h"
#include "text/text_number.h"
#include "workflow/book_query.h"
#include "workflow/workflow_test_fixture.h"

namespace vantrel::test {
namespace {

namespace fs = std::filesystem;

// Which chapters the site was asked for, by the number in the fixture's file names.
std::vector<int> RequestedChapters(const FixtureSite& site) {
    std::vector<int> numbers;
    for (const RecordedRequest& request : site.MediaRequests()) {
        // Media targets end in "/<number>.mp3", and stoi stops at the dot, so ".../27417/2.mp3"
        // gives 2.
        const auto slash = request.target.rfind('/');
        numbers.push_back(std::stoi(request.target.substr(slash + 1)));
    }
    return numbers;
}

std::vector<int> Chapters(int first, int last) {
    std::vector<int> numbers;
    for (int k = first; k <= last; ++k) numbers.push_back(k);
    return numbers;
}

std::vector<std::string> FilesIn(const fs::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder))
        names.push_back(entry.path().filename());
    std::sort(names.begin(), names.end());
    return names;
}

class ChapterDownloadTest : public WorkflowTest {
protected:
    void QueryBook(FixtureBook book) {
        StartSite(std::move(book));
        OnQueryClicked(view(), SiteDescription());
    }

    void Download(const char* first, const char* end) {
        view().editBoxes[EditBox::kFirstChapter] = Text(first);
        view().editBoxes[EditBox::kEndChapter] = Text(end);
        // Messages and summaries are cleared so that each download is checked on its own.
        view().messages.clear();
        view().summaries.clear();
        OnDownloadClicked(view(), SiteDescription());
    }

    // The closing message without its last line, which names the folder.
    std::string ClosingMessage() {
        EXPECT_EQ(view().summaries.size(), 1u);
        // When the count check above fails, an empty string keeps the test from reading a missing
        // summary.
        if (view().summaries.empty()) return "";
        const std::string message = TextToUtf8(view().summaries.back().message);
        const std::string folderLine = "\n文件保存在：" + DownloadFolder().string();
        EXPECT_TRUE(message.ends_with(folderLine)) << message;
        return message.substr(0, message.size() - folderLine.size());
    }

    std::string SavedChapter(int number) {
        return FileContents(DownloadFolder() / ("第" + std::to_string(number) + "集.mp3"));
    }
};

TEST_F(ChapterDownloadTest, SettlesTheRangeAndFetchesChaptersInOrder) {
    QueryBook(SampleBook(210, 0.01));
    const struct {
        const char* first;
        const char* end;
        std::vector<int> chapters;
    } cases[] = {
        {"200", "210", Chapters(200, 209)}, {"12", "3", Chapters(12, 21)},
        {"0", "7", Chapters(1, 9)},         {"", "", Chapters(1, 9)},
        {"3", "1", Chapters(3, 12)},
    };
    // The site's media log keeps growing across downloads, so entries from earlier cases are
    // dropped before comparing.
    std::size_t mediaRequestsBefore = 0;
    for (const auto& c : cases) {
        Download(c.first, c.end);
        std::vector<int> requested = RequestedChapters(site());
        requested.erase(requested.begin(), requested.begin() + mediaRequestsBefore);
        mediaRequestsBefore += requested.size();
        EXPECT_EQ(requested, c.chapters) << c.first << ".." << c.end;
        EXPECT_EQ(ClosingMessage(), "下载完成") << c.first << ".." << c.end;
    }
    // Across all cases chapters 1 through 21 were saved, and chapter 22 was never fetched.
    for (int k : Chapters(1, 21)) EXPECT_EQ(SavedChapter(k), site().book().chapters[k - 1].audio);
    EXPECT_FALSE(fs::exists(DownloadFolder() / "第22集.mp3"));
}

TEST_F(ChapterDownloadTest, SaysWhetherTheFolderExistedAndCreatesIt) {
    QueryBook(SampleBook(1, 0.01));
    Download("1", "2");
    // Before the folder exists the first message is 假. The second run, after the folder was made,
    // says 真.
    EXPECT_EQ(view().messages, std::vector<Text>{G("假")});
    EXPECT_TRUE(fs::is_directory(DownloadFolder()));
    Download("1", "2");
    EXPECT_EQ(view().messages, std::vector<Text>{G("真")});
    ASSERT_EQ(view().summaries.size(), 1u);
    EXPECT_EQ(view().summaries[0].message, G("下载完成\n文件保存在：" + DownloadFolder().string()));
    EXPECT_EQ(view().summaries[0].folder, DownloadFolder());
}

TEST_F(ChapterDownloadTest, AnEmptyRangeStartsNothingAndSaysWhatToChange) {
    QueryBook(SampleBook(10, 0.01));
    const std::size_t requestsAfterQuery = site().WebRequests().size();
    // An end equal to the first is an empty range, so nothing is fetched and the folder is never
    // checked.
    Download("5", "5");
    EXPECT_EQ(view().messages, std::vector<Text>{G("没有要下载的章节：结束章节要大于起始章节")});
    EXPECT_TRUE(view().summaries.empty());
    EXPECT_EQ(site().WebRequests().size(), requestsAfterQuery);
    EXPECT_TRUE(site().MediaRequests().empty());
    EXPECT_FALSE(fs::exists(DownloadFolder())) << "not even the folder is looked at";
}

TEST_F(ChapterDownloadTest, AsksForThePlayPageExactlyAsTheSiteExpects) {
    QueryBook(SampleBook(2, 0.01));
    Download("2", "3");
    const auto requests = site().PlayPageRequests();
    ASSERT_EQ(requests.size(), 1u);
    // The target must match byte for byte, including the percent-encoded fields, rand and nexturl.
    // For chapter 2 it carries inum=1.
    EXPECT_EQ(requests[0].target,
              "/play/yousheng/flash.asp?id=27417&inum=1&flei=%C6%C0%CA%E9"
              "&bookname=%C8%FD%B9%FA%D1%DD%D2%E5&filename=%B5%DA%32%BC%AF.mp3"
              "&rand=15&nexturl=play_27417_1.htm");
    EXPECT_EQ(gPlayPageText, T(PlayPage(MediaPath(site().book(), 2))));
    EXPECT_EQ(gMediaUrl, T("http://" + site().mediaHost() + "/mp3/yousheng/27417/2.mp3"));
    // The range 2 to 3 saves chapter 2 only.
    EXPECT_EQ(FilesIn(DownloadFolder()), std::vector<std::string>{"第2集.mp3"});
}

TEST_F(ChapterDownloadTest, ASecondRunReplacesEachFile) {
    QueryBook(SampleBook(2, 0.01));
    Download("1", "3");
    const std::string newAudio = SilentMp3("new", 0.01);
    site().ServeMediaFile(1, OkResponse(newAudio, "audio/mpeg"));
    Download("1", "3");
    // Chapter 1 is replaced with the new audio, and chapter 2 is rewritten with the same bytes.
    EXPECT_EQ(SavedChapter(1), newAudio);
    EXPECT_EQ(SavedChapter(2), site().book().chapters[1].audio);
}

TEST_F(ChapterDownloadTest, KeepsTheExistingFileWhenAChapterFails) {
    QueryBook(SampleBook(6, 0.1));  // files of a few kilobytes, so the site can break off
    // A 200 ms stall limit and 10 ms retry pauses let the stalled transfer fail quickly.
    SetHttpTimeouts({.connect = std::chrono::seconds(5),
                     .stall = std::chrono::milliseconds(200),
                     .retryPauses = {std::chrono::milliseconds(10), std::chrono::milliseconds(10),
                                     std::chrono::milliseconds(10)}});
    fs::create_directories(DownloadFolder());
    for (int k = 1; k <= 6; ++k) {
        std::ofstream(DownloadFolder() / ("第" + std::to_string(k) + "集.mp3")) << "earlier";
    }
    // chapters[2] is chapter 3, because the vector index starts at 0.
    Response reset = OkResponse(site().book().chapters[2].audio, "audio/mpeg");
    reset.resetAfterBytes = 500;
    Response stall = OkResponse(site().book().chapters[3].audio, "audio/mpeg");
    stall.stallAfterBytes = 500;
    site().ServeMediaFile(1, ErrorResponse(404, "Not Found"));
    site().ServeMediaFile(2, OkResponse("<html><body>文件不存在</body></html>", "text/html"));
    site().ServeMediaFile(3, reset);
    site().ServeMediaFile(4, stall);
    // Chapters 1 through 5 each fail in a different way: HTTP 404, an HTML body, a reset
    // connection, a stall, and an empty body.
    site().ServeMediaFile(5, OkResponse("", "audio/mpeg"));

    Download("1", "7");

    // Each failed chapter keeps its earlier file, and no .part file is left behind.
    for (int k = 1; k <= 5; ++k) EXPECT_EQ(SavedChapter(k), "earlier") << "chapter " << k;
    EXPECT_EQ(SavedChapter(6), site().book().chapters[5].audio);
    for (const std::string& name : FilesIn(DownloadFolder())) {
        EXPECT_FALSE(name.ends_with(".part")) << name;
    }
    EXPECT_EQ(ClosingMessage(),
              "下载结束：成功 1 章，失败 5 章\n"
              "第 1 章「第1集」：服务器返回错误 (HTTP 404)\n"
              "第 2 章「第2集」：不是音频文件\n"
              "第 3 章「第3集」：连接被中断\n"
              "第 4 章「第4集」：服务器没有回应\n"
              "第 5 章「第5集」：不是音频文件");
}

TEST_F(ChapterDownloadTest, NeverFetchesTheBareMediaHost) {
    QueryBook(SampleBook(2, 0.01));
    // The play page for chapter 1 carries an empty media address. Chapter 1 then fails without any
    // media request instead of fetching the host root.
    site().ServePlayPage(1, OkResponse(PlayPage(""), "text/html"));
    Download("1", "3");
    EXPECT_EQ(RequestedChapters(site()), std::vector<int>{2});
    EXPECT_EQ(gMediaUrl, T("http://" + site().mediaHost() + "/mp3/yousheng/27417/2.mp3"));
    EXPECT_EQ(ClosingMessage(),
              "下载结束：成功 1 章，失败 1 章\n"
              "第 1 章「第1集」：页面中没有媒体地址");
}

TEST_F(ChapterDownloadTest, SkipsChaptersWithoutARowWithoutAsking) {
    QueryBook(SampleBook(3, 0.01));
    Download("2", "2147483647");
    EXPECT_EQ(RequestedChapters(site()), (std::vector<int>{2, 3}));
    EXPECT_EQ(site().PlayPageRequests().size(), 2u);
    // Chapters 4 through 2147483646 have no row, so they fail without any request. That is
    // 2147483646 - 4 + 1 = 2147483643 failures, reported as one range line.
    EXPECT_EQ(ClosingMessage(),
              "下载结束：成功 2 章，失败 2147483643 章\n"
              "第 4 至 2147483646 章：列表中没有此章");
}

TEST_F(ChapterDownloadTest, ADownloadBeforeAnyQueryAsksForNothing) {
    StartSite(SampleBook(3, 0.01));
    Download("1", "3");
    // With no query there are no rows, so chapters 1 and 2 fail and the site receives no request.
    EXPECT_TRUE(site().WebRequests().empty());
    EXPECT_EQ(ClosingMessage(),
              "下载结束：成功 0 章，失败 2 章\n"
              "第 1 至 2 章：列表中没有此章");
}

TEST_F(ChapterDownloadTest, KeepsNamesInsideTheDownloadFolder) {
    FixtureBook book = SampleBook(1, 0.01);
    book.chapters[0].name = "../逃逸";
    QueryBook(book);
    Download("1", "2");
    // The slash becomes an underscore and the leading dots are dropped, so the file stays inside
    // the folder.
    EXPECT_EQ(FilesIn(DownloadFolder()), std::vector<std::string>{"_逃逸.mp3"});
    EXPECT_EQ(ClosingMessage(), "下载完成");
}

TEST_F(ChapterDownloadTest, StopsBeforeAnyRequestWhenTheFolderIsUnusable) {
    QueryBook(SampleBook(2, 0.01));
    fs::create_directories(DownloadFolder().parent_path());
    // A file at the folder's path makes the first message 真. The second message explains that the
    // folder cannot be used, and no media is fetched.
    std::ofstream(DownloadFolder()) << "a file where the folder should be";
    Download("1", "3");
    ASSERT_EQ(view().messages.size(), 2u);
    EXPECT_EQ(view().messages[0], G("真"));
    EXPECT_EQ(TextToUtf8(view().messages[1]).rfind("无法使用下载文件夹 ", 0), 0u);
    EXPECT_TRUE(site().MediaRequests().empty());
}

TEST_F(ChapterDownloadTest, StopsWhenTheUserAsksAndLeavesNoPartialFile) {
    QueryBook(SampleBook(3, 1.0));
    // Throttling slows the media transfer so that the stop lands partway through chapter 2.
    site().ThrottleMedia(20'000);
    // Returning false stops the download once chapter 2 has received more than 5000 bytes.
    view().keepGoing = [](const ActivityProgress& activity) {
        return !(activity.chapterNumber == 2 && activity.transfer.received > 5'000);
    };
    Download("1", "4");
    EXPECT_EQ(RequestedChapters(site()), (std::vector<int>{1, 2}));
    // The partial chapter 2 file is removed, so only chapter 1 remains.
    EXPECT_EQ(FilesIn(DownloadFolder()), std::vector<std::string>{"第1集.mp3"});
    EXPECT_EQ(ClosingMessage(), "下载已停止：成功 1 章，失败 0 章\n第 1 章「第1集」");
}

}  // namespace
}  // namespace vantrel::test
