#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <signal.h>

#include <chrono>
#include <fstream>
#include <thread>

#include "cli/cli_test_fixture.h"
#include "cli/terminal_text.h"
#include "support/file_contents.h"

namespace vantrel::test {
namespace {

namespace fs = std::filesystem;
using testing::ElementsAre;
using testing::EndsWith;
using testing::HasSubstr;
using testing::IsEmpty;

using DownloadCommandTest = CliTest;

std::string SavedIn(const fs::path& folder) { return "文件保存在：" + folder.string() + "\n"; }

// The chapter each play-page request asked for, by its file name in the query.
std::vector<std::string> PlayPageFileNames(const FixtureSite& site) {
    std::vector<std::string> names;
    for (const RecordedRequest& request : site.PlayPageRequests()) {
        const auto start = request.target.find("&filename=") + 10;
        names.push_back(request.target.substr(start, request.target.find('&', start) - start));
    }
    return names;
}

// GBK 第2集.mp3, percent-encoded as the download encodes it.
constexpr char kSecondChapterFileName[] = "%B5%DA%32%BC%AF.mp3";
constexpr char kThirdChapterFileName[] = "%B5%DA%33%BC%AF.mp3";

TEST_F(DownloadCommandTest, SavesTheRangeWhereTheWindowWould) {
    const FixtureSite& site = StartSite(SampleBook(5));
    const struct {
        const char* userDirs;  // nothing when absent
        fs::path folder;
    } cases[] = {
        {nullptr, BookFolder(DefaultFolder())},
        {"XDG_DOWNLOAD_DIR=\"$HOME/下载\"\n", BookFolder(home() / "下载" / "yousheng")},
    };
    for (const auto& c : cases) {
        if (c.userDirs) {
            fs::create_directories(home() / ".config");
            std::ofstream(home() / ".config" / "user-dirs.dirs") << c.userDirs;
        }
        const ChildOutcome run = Run({"download", url(), "2", "4"});
        EXPECT_EQ(run.exitStatus, 0) << run.err;
        EXPECT_EQ(run.out, "下载完成\n" + SavedIn(c.folder));
        EXPECT_EQ(FileContents(c.folder / "第2集.mp3"), site.book().chapters[1].audio);
        EXPECT_EQ(FileContents(c.folder / "第3集.mp3"), site.book().chapters[2].audio);
        EXPECT_FALSE(fs::exists(c.folder / "第4集.mp3"));
    }
    EXPECT_THAT(PlayPageFileNames(site),
                ElementsAre(kSecondChapterFileName, kThirdChapterFileName, kSecondChapterFileName,
                            kThirdChapterFileName));
}

TEST_F(DownloadCommandTest, TheFolderOptionWinsAndIsMadeWhenMissing) {
    StartSite(SampleBook(2));
    const fs::path folder = home() / "books" / "三国";
    const ChildOutcome run =
        Run({"download", url(), "1", "3", "--folder", folder.string(), "--flat"});
    EXPECT_EQ(run.exitStatus, 0) << run.err;
    EXPECT_EQ(run.out, "下载完成\n" + SavedIn(folder));
    EXPECT_TRUE(fs::exists(folder / "第1集.mp3"));
    EXPECT_TRUE(fs::exists(folder / "第2集.mp3"));
    EXPECT_FALSE(fs::exists(DefaultFolder()));
}

TEST_F(DownloadCommandTest, ChapterNumbersAreDecimalWhateverTheirLeadingZeros) {
    const FixtureSite& site = StartSite(SampleBook(11));
    const ChildOutcome run = Run({"download", url(), "010", "011", "--flat"});
    EXPECT_EQ(run.exitStatus, 0) << run.err;
    EXPECT_TRUE(fs::exists(DefaultFolder() / "第10集.mp3"));
    EXPECT_EQ(site.PlayPageRequests().size(), 1u);
}

TEST_F(DownloadCommandTest, AFailedChapterIsInTheSummaryWithItsReasonAndTheStatusIsOne) {
    StartSite(SampleBook(3));
    site().ServeMediaFile(2, ErrorResponse(404, "Not Found"));
    const ChildOutcome run = Run({"download", url(), "1", "4", "--flat"});
    EXPECT_EQ(run.exitStatus, 1);
    EXPECT_EQ(run.out,
              "下载结束：成功 2 章，失败 1 章\n"
              "第 2 章「第2集」：服务器返回错误 (HTTP 404)\n" +
                  SavedIn(DefaultFolder()));
    EXPECT_THAT(run.err, EndsWith("\nvantrel-cli: 下载结束：成功 2 章，失败 1 章\n"));
    EXPECT_TRUE(fs::exists(DefaultFolder() / "第1集.mp3"));
    EXPECT_FALSE(fs::exists(DefaultFolder() / "第2集.mp3"));
    EXPECT_TRUE(fs::exists(DefaultFolder() / "第3集.mp3"));
}

TEST_F(DownloadCommandTest, ChaptersBeyondTheListFail) {
    StartSite(SampleBook(2));
    const ChildOutcome run = Run({"download", url(), "2", "5", "--flat"});
    EXPECT_EQ(run.exitStatus, 1);
    EXPECT_THAT(run.out, HasSubstr("\n第 3 至 4 章：列表中没有此章\n"));
    EXPECT_TRUE(fs::exists(DefaultFolder() / "第2集.mp3"));
}

// The window would widen such a range to ten chapters; typed, it means what it says.
TEST_F(DownloadCommandTest, ARangeWithTheFirstNotBelowTheEndFetchesNothing) {
    const FixtureSite& site = StartSite(SampleBook(20));
    const struct {
        const char* first;
        const char* end;
        const char* summary;
    } cases[] = {
        {"5", "5", "没有要下载的章节：起始章节 5 不小于结束章节 5\n"},
        {"12", "3", "没有要下载的章节：起始章节 12 不小于结束章节 3\n"},
        {"3", "-1", "没有要下载的章节：起始章节 3 不小于结束章节 -1\n"},
    };
    for (const auto& c : cases) {
        const ChildOutcome run = Run({"download", url(), c.first, c.end});
        EXPECT_EQ(run.exitStatus, 0) << c.first << " " << c.end;
        EXPECT_EQ(run.out, c.summary);
    }
    EXPECT_THAT(site.WebRequests(), IsEmpty());
    EXPECT_FALSE(fs::exists(DefaultFolder()));
}

TEST_F(DownloadCommandTest, AFolderThatCannotTakeTheChaptersIsOneErrorBeforeAnyChapter) {
    const FixtureSite& site = StartSite(SampleBook(2));
    const fs::path file = home() / "a-file";
    std::ofstream(file) << "not a folder";
    const struct {
        fs::path folder;
        const char* reason;
    } cases[] = {
        {file, "已有同名文件"},
        {file / "below", ""},
        // No file can be made in /proc, not even by root, who passes every permission check.
        {"/proc", ""},
    };
    for (const auto& c : cases) {
        const ChildOutcome run = Run({"download", url(), "1", "3", "--folder", c.folder, "--flat"});
        EXPECT_EQ(run.exitStatus, 1) << c.folder;
        EXPECT_THAT(run.out, IsEmpty());
        EXPECT_THAT(run.err, HasSubstr("\nvantrel-cli: 无法使用下载文件夹 " + c.folder.string() +
                                       "：" + c.reason));
        EXPECT_THAT(run.err, EndsWith("\n")) << "one line";
    }
    EXPECT_THAT(site.PlayPageRequests(), IsEmpty());
    EXPECT_EQ(FileContents(file), "not a folder");
}

TEST_F(DownloadCommandTest, ProgressOffATerminalIsOneLinePerChapter) {
    StartSite(SampleBook(5));
    const ChildOutcome run = Run({"download", url(), "1", "3"});
    EXPECT_EQ(run.exitStatus, 0);
    EXPECT_EQ(run.err,
              "《三国演义》 分类：评书，共 5 章\n"
              "[1/2] 第 1 章「第1集」\n"
              "[2/2] 第 2 章「第2集」\n");
}

TEST_F(DownloadCommandTest, OnATerminalProgressIsOneLineRewrittenWithinItsWidth) {
    StartSite(SampleBook(2, 1.0));
    site().ThrottleMedia(40'000);
    constexpr int kColumns = 40;
    ChildOptions options = Options({"download", url(), "1", "3"});
    options.errorTerminalColumns = kColumns;
    const ChildOutcome run = RunChild(options);
    EXPECT_EQ(run.exitStatus, 0);

    // The book's line stays; the progress line is drawn after it, again and again, and
    // erased at the end.
    const std::string bookLine = "《三国演义》 分类：评书，共 2 章\n";
    ASSERT_THAT(run.err, HasSubstr(bookLine));
    EXPECT_THAT(run.err, EndsWith("\r\x1b[K"));
    const std::string afterBook = run.err.substr(run.err.find(bookLine) + bookLine.size());
    EXPECT_EQ(afterBook.find('\n'), std::string::npos);
    int drawings = 0;
    for (std::size_t start = 0; (start = afterBook.find('\r', start)) != std::string::npos;) {
        const std::size_t end = afterBook.find("\x1b[K", start);
        const std::string line = afterBook.substr(start + 1, end - start - 1);
        EXPECT_LT(DisplayWidth(line), kColumns) << line;
        if (!line.empty()) ++drawings;
        start = end;
    }
    EXPECT_GT(drawings, 2);
    EXPECT_THAT(afterBook, HasSubstr("[2/2] 第 2 章「第2集」"));
}

// Waits until path exists; a guard against hangs, not a timing requirement.
bool AppearsSoon(const fs::path& path) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (!fs::exists(path)) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return true;
}

TEST_F(DownloadCommandTest, ASignalStopsTheTransferKeepsTheOlderFileAndSaysWhatWasSaved) {
    StartSite(SampleBook(3, 4.0));
    // Chapter 1 comes at once, chapter 2 slowly enough to be stopped half-way.
    Response slow = OkResponse(site().book().chapters[1].audio, "audio/mpeg");
    slow.bytesPerSecond = 8'000;
    site().ServeMediaFile(2, slow);
    const struct {
        int signalNumber;
        int exitStatus;
    } cases[] = {{SIGINT, 130}, {SIGTERM, 143}};
    for (const auto& c : cases) {
        fs::create_directories(DefaultFolder());
        std::ofstream(DefaultFolder() / "第2集.mp3") << "an older copy";
        // --force: the second case fetches chapter 1 again rather than skip it as saved.
        ChildProcess child(Options({"download", url(), "1", "4", "--flat", "--force"}));
        ASSERT_TRUE(AppearsSoon(DefaultFolder() / "第2集.mp3.part"));
        child.Signal(c.signalNumber);
        const ChildOutcome run = child.Wait();

        EXPECT_EQ(run.exitStatus, c.exitStatus) << "ended by signal " << run.endingSignal;
        EXPECT_EQ(run.out,
                  "下载已停止：成功 1 章，失败 0 章\n"
                  "第 1 章「第1集」\n" +
                      SavedIn(DefaultFolder()));
        EXPECT_FALSE(fs::exists(DefaultFolder() / "第2集.mp3.part"));
        EXPECT_EQ(FileContents(DefaultFolder() / "第2集.mp3"), "an older copy");
        EXPECT_FALSE(fs::exists(DefaultFolder() / "第3集.mp3"));
    }
}

}  // namespace
}  // namespace vantrel::test
