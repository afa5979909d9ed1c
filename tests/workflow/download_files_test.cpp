// Where the download's bytes may go: a file per chapter, never one for two chapters, never
// anywhere outside the download folder, and a folder that cannot be used stops the download
// with a reason instead of the program.

#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>
#include <string>

#include "support/file_contents.h"
#include "support/text_literals.h"
#include "workflow/book_query.h"
#include "workflow/chapter_download.h"
#include "workflow/workflow_test_fixture.h"

namespace vantrel::test {
namespace {

namespace fs = std::filesystem;

// Drives the window's handlers rather than the core. QueryBook clicks Query to fill the view, and
// Download types the first and end numbers into the edit boxes and clicks Download with the given
// site description.
class DownloadFilesTest : public WorkflowTest {
protected:
    void QueryBook(FixtureBook book) {
        StartSite(std::move(book));
        OnQueryClicked(view(), SiteDescription());
    }

    // end is exclusive: Download(1, 6, ...) asks for chapters 1 to 5.
    void Download(int first, int end, const Site& site) {
        view().editBoxes[EditBox::kFirstChapter] = Text(std::to_string(first));
        view().editBoxes[EditBox::kEndChapter] = Text(std::to_string(end));
        OnDownloadClicked(view(), site);
    }

    // Returns the last summary's message, or empty when no summary was shown.
    std::string ClosingMessage() {
        return view().summaries.empty() ? "" : TextToUtf8(view().summaries.back().message);
    }

    // Outside the download folder, next to it.
    fs::path Outside(const char* name) const { return DownloadFolder().parent_path() / name; }

    // Chapter numbers start at 1 and the fixture's vector at 0.
    std::string Audio(int number) { return site().book().chapters[number - 1].audio; }
};

TEST_F(DownloadFilesTest, ChaptersWhoseNamesClashAreSavedSideBySide) {
    FixtureBook book = SampleBook(5, 0.01);
    const char* names[] = {"a:b", "a?b", "第1集.", "第1集", "A:B"};
    for (int i = 0; i < 5; ++i) book.chapters[i].name = names[i];
    QueryBook(book);
    fs::create_directories(DownloadFolder());
    // The earlier run's a_b.mp3 is expected to hold chapter 1 afterwards: only names taken within
    // this run are counted as clashes.
    std::ofstream(DownloadFolder() / "a_b.mp3") << "from an earlier run";

    Download(1, 6, SiteDescription());

    // A name with a trailing dot trims to the same name as one without. "A:B" clashes with "a:b"
    // despite the case and takes number 3 after a_b and a_b (2).
    const struct {
        const char* file;
        int chapter;
    } saved[] = {{"a_b.mp3", 1},
                 {"a_b (2).mp3", 2},
                 {"第1集.mp3", 3},
                 {"第1集 (2).mp3", 4},
                 {"A_B (3).mp3", 5}};
    for (const auto& s : saved) {
        EXPECT_EQ(FileContents(DownloadFolder() / s.file), Audio(s.chapter)) << s.file;
    }
    // Only the chapters saved under a numbered name appear in the closing message.
    EXPECT_EQ(ClosingMessage(),
              "下载完成\n"
              "第 2 章「a?b」：保存为 a_b (2).mp3\n"
              "第 4 章「第1集」：保存为 第1集 (2).mp3\n"
              "第 5 章「A:B」：保存为 A_B (3).mp3\n"
              "文件保存在：" +
                  DownloadFolder().string());
}

TEST_F(DownloadFilesTest, NothingAtAPartFilesNameIsFollowedOrTrusted) {
    QueryBook(SampleBook(7, 0.01));
    fs::create_directories(DownloadFolder());
    // Gives a chapter's path, with ".part" for the partial file or "" for the final name.
    const auto at = [this](int number, const char* suffix) {
        return DownloadFolder() / ("第" + std::to_string(number) + "集.mp3" + suffix);
    };
    std::ofstream(Outside("outside.txt")) << "outside";
    // 1: a stale part file that links to a file outside the folder
    fs::create_symlink(Outside("outside.txt"), at(1, ".part"));
    // 2: a folder where the part file goes
    fs::create_directory(at(2, ".part"));
    // 3: a chapter's own name that links outside the folder
    fs::create_symlink(Outside("outside.txt"), at(3, ""));
    // 4: a folder under the chapter's own name
    fs::create_directory(at(4, ""));
    // 5: a part file of an earlier run, half written
    std::ofstream(at(5, ".part")) << Audio(5).substr(0, 100) << "junk";
    // 6: a link to a file that does not exist yet
    fs::create_symlink(Outside("created.txt"), at(6, ".part"));

    Download(1, 8, SiteDescription());

    // Neither link target outside the folder is written to or created.
    EXPECT_EQ(FileContents(Outside("outside.txt")), "outside");
    EXPECT_FALSE(fs::exists(Outside("created.txt")));
    // Chapters 1, 3, 5 and 6 end as regular files in place of the links or stale data, and none of
    // them leaves a part file behind.
    for (int saved : {1, 3, 5, 6, 7}) {
        EXPECT_EQ(FileContents(at(saved, "")), Audio(saved)) << saved;
        EXPECT_FALSE(fs::is_symlink(at(saved, ""))) << saved;
        EXPECT_FALSE(fs::exists(fs::symlink_status(at(saved, ".part")))) << saved;
    }
    // A folder in the way is not removed; chapters 2 and 4 fail instead, with the reasons shown in
    // the closing message.
    EXPECT_TRUE(fs::is_directory(at(2, ".part")));
    EXPECT_TRUE(fs::is_directory(at(4, "")));
    EXPECT_FALSE(fs::exists(at(4, ".part")));
    // Chapter 5's half-written part file is not resumed: its first media request asks for no
    // range.
    EXPECT_EQ(site().MediaRequests(5)[0].Header("Range"), "");
    EXPECT_EQ(ClosingMessage(),
              "下载结束：成功 5 章，失败 2 章\n"
              "第 2 章「第2集」：无法创建文件 第2集.mp3.part：已有同名文件夹\n"
              "第 4 章「第4集」：无法保存文件 第4集.mp3：已有同名文件夹\n"
              "文件保存在：" +
                  DownloadFolder().string());
}

TEST_F(DownloadFilesTest, AFolderThatCannotBeUsedStopsTheDownloadWithAReason) {
    QueryBook(SampleBook(2, 0.01));
    const fs::path root = DownloadFolder().parent_path();
    // Each link names itself, so resolving it never ends.
    fs::create_symlink("loop", root / "loop");
    fs::create_symlink("looping", root / "looping");
    std::ofstream(root / "file") << "a file";
    const struct {
        const char* what;
        fs::path folder;
        std::vector<const char*> boxes;  // 真 or 假, when the folder could be looked at
        const char* reason;
    } cases[] = {
        {"behind a symbolic-link loop", root / "loop" / "yousheng", {}, "符号链接构成循环"},
        {"itself a symbolic-link loop", root / "looping", {"真"}, "符号链接构成循环"},
        {"too long a path", root / std::string(5000, 'x'), {}, "路径太长"},
        {"inside a file", root / "file" / "yousheng", {"假"}, "路径中有一项不是文件夹"},
    };
    // The messages are cleared for each case, so expected holds any message boxes shown before the
    // failure and then the reason. The reason also becomes the latest status, with a non-empty
    // detail.
    for (const auto& c : cases) {
        view().messages.clear();
        Site site = SiteDescription();
        site.downloadFolder = c.folder;
        Download(1, 3, site);
        const std::string reason = "无法使用下载文件夹 " + c.folder.string() + "：" + c.reason;
        std::vector<Text> expected;
        for (const char* box : c.boxes) expected.push_back(G(box));
        expected.push_back(G(reason));
        EXPECT_EQ(view().messages, expected) << c.what;
        EXPECT_EQ(view().statuses.back(), G(reason)) << c.what;
        EXPECT_FALSE(view().statusDetails.back().empty()) << c.what;
    }
    // No case got as far as a summary or a media request, and the file in the way keeps its
    // contents.
    EXPECT_TRUE(view().summaries.empty());
    EXPECT_TRUE(site().MediaRequests().empty());
    EXPECT_EQ(FileContents(root / "file"), "a file");
}

TEST_F(DownloadFilesTest, AFolderDeniedToTheUserStopsTheDownloadWithAReason) {
    // Root ignores permission bits, so the denial could not be seen.
    if (::geteuid() == 0) GTEST_SKIP() << "root may write anywhere";
    QueryBook(SampleBook(2, 0.01));
    fs::create_directories(DownloadFolder());
    // The owner may list and enter the folder but not write in it.
    fs::permissions(DownloadFolder(), fs::perms::owner_read | fs::perms::owner_exec);
    Download(1, 3, SiteDescription());
    // Write access is restored before the assertions so the temporary folder can still be cleaned
    // up.
    fs::permissions(DownloadFolder(), fs::perms::owner_all);
    EXPECT_EQ(view().messages.back(),
              G("无法使用下载文件夹 " + DownloadFolder().string() + "：没有权限"));
    EXPECT_TRUE(site().MediaRequests().empty());
}

}  // namespace
}  // namespace vantrel::test
