#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <nlohmann/json.hpp>

#include "cli/cli_test_fixture.h"
#include "support/file_contents.h"

namespace vantrel::test {
namespace {

namespace fs = std::filesystem;
using testing::ElementsAre;
using testing::ElementsAreArray;
using testing::HasSubstr;
using testing::IsEmpty;

using ChapterSelectionTest = CliTest;

std::vector<std::string> Mp3Files(const fs::path& folder) {
    std::vector<std::string> names;
    if (!fs::is_directory(folder)) return names;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder)) {
        if (entry.path().extension() == ".mp3") names.push_back(entry.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
}

std::vector<std::string> FileNames(std::initializer_list<int> numbers) {
    std::vector<std::string> names;
    for (const int number : numbers) names.push_back("第" + std::to_string(number) + "集.mp3");
    std::sort(names.begin(), names.end());
    return names;
}

TEST_F(ChapterSelectionTest, AChapterListSavesExactlyThoseChaptersInTheBooksFolder) {
    const FixtureSite& site = StartSite(SampleBook(14));
    const ChildOutcome run = Run({"download", url(), "--chapters", "12-, 9,5-7"});
    EXPECT_EQ(run.exitStatus, 0) << run.err;
    const fs::path folder = BookFolder(DefaultFolder());
    EXPECT_EQ(run.out, "下载完成\n文件保存在：" + folder.string() + "\n");
    EXPECT_THAT(Mp3Files(folder), ElementsAreArray(FileNames({5, 6, 7, 9, 12, 13, 14})));
    EXPECT_EQ(FileContents(folder / "第9集.mp3"), site.book().chapters[8].audio);
    // In order, each once.
    EXPECT_EQ(site.PlayPageRequests().size(), 7u);
    EXPECT_THAT(site.PlayPageRequests(4), IsEmpty());
    EXPECT_THAT(run.err, HasSubstr("[1/7] 第 5 章「第5集」\n"));
    EXPECT_THAT(run.err, HasSubstr("[7/7] 第 14 章「第14集」\n"));
}

TEST_F(ChapterSelectionTest, NumbersPastTheBooksEndAreReportedAsNotListed) {
    StartSite(SampleBook(14));
    const ChildOutcome run = Run({"download", url(), "--chapters", "3,12-20,18-22,30", "--flat"});
    EXPECT_EQ(run.exitStatus, 1);
    EXPECT_EQ(run.out,
              "下载结束：成功 4 章，失败 9 章\n"
              "第 15 至 22 章：列表中没有此章\n"
              "第 30 章：列表中没有此章\n"
              "文件保存在：" +
                  DefaultFolder().string() + "\n");
    EXPECT_THAT(Mp3Files(DefaultFolder()), ElementsAreArray(FileNames({3, 12, 13, 14})));
}

TEST_F(ChapterSelectionTest, AllSavesEveryChapterThenSkipsThemUntilForced) {
    const FixtureSite& site = StartSite(SampleBook(4));
    const fs::path folder = BookFolder(DefaultFolder());
    const ChildOutcome first = Run({"download", url(), "--all"});
    EXPECT_EQ(first.exitStatus, 0) << first.err;
    EXPECT_EQ(first.out, "下载完成\n文件保存在：" + folder.string() + "\n");
    EXPECT_THAT(Mp3Files(folder), ElementsAreArray(FileNames({1, 2, 3, 4})));
    EXPECT_EQ(site.MediaRequests().size(), 4u);

    const ChildOutcome again = Run({"download", url(), "--all"});
    EXPECT_EQ(again.exitStatus, 0) << again.err;
    EXPECT_THAT(again.out, HasSubstr("跳过 4 章（已保存）"));
    EXPECT_EQ(site.MediaRequests().size(), 4u) << "nothing fetched again";

    const ChildOutcome forced = Run({"download", url(), "--chapters", "2", "--force"});
    EXPECT_EQ(forced.exitStatus, 0) << forced.err;
    EXPECT_EQ(forced.out, "下载完成\n文件保存在：" + folder.string() + "\n");
    EXPECT_EQ(site.MediaRequests(2).size(), 2u);
    EXPECT_EQ(site.MediaRequests().size(), 5u);
}

TEST_F(ChapterSelectionTest, ListMarksTheChaptersSavedWhereTheRunWouldSaveThem) {
    StartSite(SampleBook(4));
    const ChildOutcome download = Run({"download", url(), "--chapters", "2,4"});
    ASSERT_EQ(download.exitStatus, 0) << download.err;

    const ChildOutcome lines = Run({"list", url()});
    EXPECT_EQ(lines.exitStatus, 0);
    EXPECT_EQ(lines.out,
              "《三国演义》 分类：评书，共 4 章\n"
              "1\t第1集\n"
              "2*\t第2集\n"
              "3\t第3集\n"
              "4*\t第4集\n");

    const ChildOutcome json = Run({"list", "--json", url()});
    const nlohmann::json parsed = nlohmann::json::parse(json.out);
    std::vector<bool> saved;
    for (const auto& chapter : parsed["chapters"]) {
        saved.push_back(chapter["saved"].get<bool>());
    }
    EXPECT_THAT(saved, ElementsAre(false, true, false, true));

    // Elsewhere nothing is saved: --flat looks in the download folder itself, --folder in
    // another one. A file without a record does not count either.
    fs::create_directories(DefaultFolder());
    std::ofstream(DefaultFolder() / "第1集.mp3") << "a file the run did not save";
    for (const std::vector<std::string>& options :
         {std::vector<std::string>{"--flat"},
          std::vector<std::string>{"--folder", (home() / "other").string()}}) {
        std::vector<std::string> arguments = {"list", url()};
        arguments.insert(arguments.end(), options.begin(), options.end());
        const ChildOutcome elsewhere = Run(arguments);
        EXPECT_EQ(elsewhere.exitStatus, 0);
        EXPECT_EQ(elsewhere.out.find('*'), std::string::npos) << elsewhere.out;
    }

    // A file that is no longer whole is not saved.
    std::ofstream(BookFolder(DefaultFolder()) / "第4集.mp3") << "cut";
    EXPECT_THAT(Run({"list", url()}).out, HasSubstr("\n4\t第4集\n"));
}

}  // namespace
}  // namespace vantrel::test
