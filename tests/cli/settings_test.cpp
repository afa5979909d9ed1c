#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>

#include "cli/cli_test_fixture.h"
#include "support/file_contents.h"

namespace vantrel::test {
namespace {

namespace fs = std::filesystem;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::StartsWith;

using SettingsTest = CliTest;

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    for (std::size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1) {
        lines.push_back(text.substr(start, end - start));
    }
    return lines;
}

// Each case has a download folder of its own, so that no record of an earlier case counts.
TEST_F(SettingsTest, OptionsWinOverTheSettingsFileForOneRun) {
    const FixtureSite& site = StartSite(SampleBook(2));
    const struct {
        std::string settings;  // download_folder is added
        std::vector<std::string> options;
        std::string file;  // where chapter 1 goes, below the case's folder
    } cases[] = {
        {"book_folders = true\n", {}, "settings/三国演义/第1集.mp3"},
        {"book_folders = false\n", {}, "settings/第1集.mp3"},
        {"book_folders = true\n", {"--flat"}, "settings/第1集.mp3"},
        {"book_folders = false\n", {"--folder", "@/option"}, "option/第1集.mp3"},
        {"book_folders = true\n", {"--folder", "@/option"}, "option/三国演义/第1集.mp3"},
        {"book_folders = false\nnumbered_names = false\n",
         {"--numbered"},
         "settings/001 第1集.mp3"},
        {"book_folders = false\nnumbered_names = true\n", {}, "settings/001 第1集.mp3"},
        // A speed limit and a pause from the command line leave the files as they are.
        {"book_folders = false\nlimit_rate = \"1M\"\n",
         {"--limit-rate", "0", "--pause", "0.05"},
         "settings/第1集.mp3"},
    };
    int caseNumber = 0;
    for (const auto& c : cases) {
        const fs::path root = home() / ("case" + std::to_string(++caseNumber));
        fs::create_directories(root);  // a download_folder whose parent is missing is refused
        WriteSettings("download_folder = \"" + (root / "settings").string() + "\"\n" + c.settings);
        std::vector<std::string> arguments = {"download", url(), "1", "2"};
        for (std::string option : c.options) {
            if (option.starts_with("@")) option = root.string() + option.substr(1);
            arguments.push_back(option);
        }
        const ChildOutcome run = Run(arguments);
        EXPECT_EQ(run.exitStatus, 0) << caseNumber << run.err;
        std::vector<std::string> found;
        for (const fs::directory_entry& entry : fs::recursive_directory_iterator(root)) {
            if (entry.path().extension() == ".mp3") {
                found.push_back(fs::relative(entry.path(), root).string());
            }
        }
        ASSERT_EQ(found.size(), 1u) << caseNumber << testing::PrintToString(found);
        EXPECT_EQ(found[0], c.file) << caseNumber;
        EXPECT_EQ(FileContents(root / found[0]), site.book().chapters[0].audio);
    }
    EXPECT_FALSE(fs::exists(DefaultFolder()));
}

TEST_F(SettingsTest, TagsFollowTheSettingsUnlessAnOptionSaysOtherwise) {
    const FixtureSite& site = StartSite(SampleBook(1));
    const std::string& untouched = site.book().chapters[0].audio;
    const struct {
        const char* settings;
        const char* option;  // none when empty
        bool tagged;
    } cases[] = {
        {"tags = false", "", false},
        {"tags = true", "", true},
        {"tags = true", "--no-tags", false},
        {"tags = false", "--tags", true},
    };
    int caseNumber = 0;
    for (const auto& c : cases) {
        const fs::path folder = home() / ("tags" + std::to_string(++caseNumber));
        WriteSettings(std::string(c.settings) + "\nbook_folders = false\ndownload_folder = \"" +
                      folder.string() + "\"\n");
        std::vector<std::string> arguments = {"download", url(), "--all"};
        if (*c.option) arguments.push_back(c.option);
        const ChildOutcome run = Run(arguments);
        EXPECT_EQ(run.exitStatus, 0) << run.err;
        const std::string saved = FileContents(folder / "第1集.mp3");
        EXPECT_EQ(saved != untouched, c.tagged) << c.settings << " " << c.option;
    }
}

TEST_F(SettingsTest, WhatIsWrongWithTheSettingsFileIsSaidOnceAndTheDefaultsServe) {
    StartSite(SampleBook(1));
    const struct {
        const char* file;
        int problems;
        const char* words;
    } cases[] = {
        {"limit_rate = \"fast\"\npause_between_chapters = -3\n", 2, "limit_rate"},
        {"book_folders = \"yes\"\n", 1, "book_folders"},
        {"[[[ not toml\n", 1, ""},
    };
    for (const auto& c : cases) {
        WriteSettings(c.file);
        const ChildOutcome run = Run({"list", url()});
        EXPECT_EQ(run.exitStatus, 0) << c.file;
        EXPECT_THAT(run.out, StartsWith("《三国演义》")) << c.file;
        const std::vector<std::string> lines = Lines(run.err);
        ASSERT_EQ(lines.size(), static_cast<std::size_t>(c.problems)) << run.err;
        for (const std::string& line : lines) EXPECT_THAT(line, StartsWith("vantrel-cli: "));
        EXPECT_THAT(run.err, HasSubstr(c.words));

        // The defaults serve: config shows them, with the same lines once on standard error.
        const ChildOutcome config = Run({"config"});
        EXPECT_EQ(config.exitStatus, 0);
        EXPECT_EQ(config.err, run.err);
        EXPECT_THAT(config.out, HasSubstr("\nlimit_rate = 0\n"));
        EXPECT_THAT(config.out, HasSubstr("\nbook_folders = true\n"));
    }
}

TEST_F(SettingsTest, ConfigShowsTheFileTheSettingsInEffectAndTheProxyOfEachHost) {
    const fs::path file = home() / ".config" / "vantrel" / "vantrel.toml";
    const ChildOutcome none = Run({"config"});
    EXPECT_EQ(none.exitStatus, 0);
    EXPECT_THAT(none.err, IsEmpty());
    EXPECT_EQ(none.out,
              "# 设置文件不存在，使用默认设置\n"
              "settings_file = " +
                  file.string() +
                  "\n"
                  "download_folder = " +
                  DefaultFolder().string() +
                  "\n"
                  "book_folders = true\n"
                  "tags = false\n"
                  "numbered_names = false\n"
                  "proxy = （环境变量）\n"
                  "limit_rate = 0\n"
                  "pause_between_chapters = 0\n"
                  "web_proxy = 无\n"
                  "media_proxy = 无\n");

    WriteSettings(
        "download_folder = \"/srv/books\"\nbook_folders = false\ntags = true\n"
        "numbered_names = true\nproxy = \"socks5h://me:secret@127.0.0.1:1080\"\n"
        "limit_rate = \"1.5M\"\npause_between_chapters = 2.5\n");
    const ChildOutcome fromFile = Run({"config"});
    EXPECT_EQ(fromFile.out,
              "settings_file = " + file.string() +
                  "\n"
                  "download_folder = /srv/books\n"
                  "book_folders = false\n"
                  "tags = true\n"
                  "numbered_names = true\n"
                  "proxy = socks5h://me:***@127.0.0.1:1080\n"
                  "limit_rate = 1.5M\n"
                  "pause_between_chapters = 2.5\n"
                  "web_proxy = socks5h://me:***@127.0.0.1:1080（设置或 --proxy）\n"
                  "media_proxy = socks5h://me:***@127.0.0.1:1080（设置或 --proxy）\n");
    EXPECT_THAT(fromFile.out, testing::Not(HasSubstr("secret")));

    const ChildOutcome options = Run({"config", "--folder", "/tmp/elsewhere", "--no-tags",
                                      "--proxy", "", "--limit-rate", "0", "--pause", "0"});
    EXPECT_EQ(options.out, "settings_file = " + file.string() +
                               "\n"
                               "download_folder = /tmp/elsewhere\n"
                               "book_folders = false\n"
                               "tags = false\n"
                               "numbered_names = true\n"
                               "proxy = 无\n"
                               "limit_rate = 0\n"
                               "pause_between_chapters = 0\n"
                               "web_proxy = 无（设置或 --proxy）\n"
                               "media_proxy = 无（设置或 --proxy）\n");
}

TEST_F(SettingsTest, ConfigNamesTheEnvironmentVariableEachHostsProxyComesFrom) {
    const struct {
        Environment environment;
        const char* web;
        const char* media;
    } cases[] = {
        {{{"https_proxy", "http://127.0.0.1:3128"}, {"all_proxy", "socks5://127.0.0.1:1080"}},
         "http://127.0.0.1:3128（环境变量 https_proxy）",
         "socks5://127.0.0.1:1080（环境变量 all_proxy）"},
        {{{"HTTP_PROXY", "http://u:pw@127.0.0.1:8080"}},
         "无",
         "http://u:***@127.0.0.1:8080（环境变量 HTTP_PROXY）"},
        {{{"http_proxy", "http://127.0.0.1:8080"},
          {"https_proxy", "http://127.0.0.1:8080"},
          {"no_proxy", "127.0.0.1"}},
         "无（no_proxy 含此主机）",
         "无（no_proxy 含此主机）"},
    };
    for (const auto& c : cases) {
        const ChildOutcome run = Run({"config"}, c.environment);
        EXPECT_THAT(run.out, HasSubstr("\nproxy = （环境变量）\n"));
        EXPECT_THAT(run.out, HasSubstr(std::string("\nweb_proxy = ") + c.web + "\n"));
        EXPECT_THAT(run.out, HasSubstr(std::string("\nmedia_proxy = ") + c.media + "\n"));
    }
}

}  // namespace
}  // namespace vantrel::test
