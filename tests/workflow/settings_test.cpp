#include "workflow/settings.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <toml++/toml.h>
#include <unistd.h>

#include <fstream>

#include "support/file_contents.h"
#include "support/scoped_environment_variable.h"
#include "support/temporary_folder.h"

namespace vantrel::test {
namespace {

namespace fs = std::filesystem;
using testing::HasSubstr;

class SettingsTest : public testing::Test {
protected:
    const fs::path& downloads() const { return downloads_.path(); }
    fs::path file() const { return config_.path() / "vantrel" / "vantrel.toml"; }

    void Write(const std::string& contents) {
        fs::create_directories(file().parent_path());
        std::ofstream(file(), std::ios::binary) << contents;
    }
    LoadedSettings Load() const { return LoadSettings(file(), downloads()); }
    toml::table Saved() const { return toml::parse_file(file().string()); }

private:
    TemporaryFolder config_;
    TemporaryFolder downloads_;
};

TEST_F(SettingsTest, WithoutAFileEverySettingIsTheDefault) {
    const LoadedSettings loaded = Load();
    EXPECT_EQ(loaded.settings, DefaultSettings(downloads()));
    EXPECT_EQ(loaded.settings.downloadFolder, downloads() / "yousheng");
    EXPECT_TRUE(loaded.settings.bookFolders);
    EXPECT_FALSE(loaded.settings.tags);
    EXPECT_FALSE(loaded.settings.numberedNames);
    EXPECT_EQ(loaded.settings.proxy, std::nullopt);
    EXPECT_TRUE(loaded.problems.empty());
    EXPECT_FALSE(loaded.fileIsBad);
}

TEST_F(SettingsTest, ReadsWhatTheUserWrote) {
    fs::create_directories(downloads() / "有声书");
    Write("download_folder = \"" + (downloads() / "有声书").string() +
          "\"\n"
          "book_folders = false\ntags = true\nnumbered_names = true\n"
          "proxy = \"socks5h://127.0.0.1:1080\"\nlimit_rate = \"1.5M\"\n"
          "pause_between_chapters = 2\n");
    const LoadedSettings loaded = Load();
    EXPECT_TRUE(loaded.problems.empty()) << loaded.problems.front();
    EXPECT_EQ(loaded.settings.downloadFolder, downloads() / "有声书");
    EXPECT_FALSE(loaded.settings.bookFolders);
    EXPECT_TRUE(loaded.settings.tags);
    EXPECT_TRUE(loaded.settings.numberedNames);
    EXPECT_EQ(loaded.settings.proxy, "socks5h://127.0.0.1:1080");
    EXPECT_EQ(loaded.settings.limitRate, 1536 * 1024);
    EXPECT_EQ(loaded.settings.pauseBetweenChapters, 2.0);
}

TEST_F(SettingsTest, ABadValueKeepsItsDefaultAndIsReportedByName) {
    const fs::path missingParent = downloads() / "no such disk" / "books";
    const fs::path aFile = downloads() / "a file";
    std::ofstream(aFile) << "x";
    const struct {
        const char* key;
        std::string line;
    } cases[] = {
        {"download_folder", "download_folder = 42"},
        {"download_folder", "download_folder = \"\""},
        {"download_folder", "download_folder = \"relative/books\""},
        {"download_folder", "download_folder = \"" + missingParent.string() + "\""},
        {"download_folder", "download_folder = \"" + aFile.string() + "\""},
        {"download_folder", "download_folder = \"" + (aFile / "inside").string() + "\""},
        {"book_folders", "book_folders = \"no\""},
        {"tags", "tags = 1"},
        {"numbered_names", "numbered_names = [true]"},
        {"proxy", "proxy = false"},
        {"proxy", "proxy = \"http://host:8080 \""},
        {"limit_rate", "limit_rate = -1"},
        {"limit_rate", "limit_rate = \"fast\""},
        {"limit_rate", "limit_rate = 1.5"},
        {"limit_rate", "limit_rate = \"-5K\""},
        {"pause_between_chapters", "pause_between_chapters = -0.5"},
        {"pause_between_chapters", "pause_between_chapters = \"1s\""},
        {"pause_between_chapters", "pause_between_chapters = inf"},
        {"pause_between_chapters", "pause_between_chapters = nan"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        // A good key beside the bad one is still read.
        Write(c.line +
              (std::string(c.key) == "tags" ? "\nnumbered_names = true\n" : "\ntags = true\n"));
        const LoadedSettings loaded = Load();
        ASSERT_EQ(loaded.problems.size(), 1u);
        EXPECT_THAT(loaded.problems[0], HasSubstr(c.key));
        EXPECT_FALSE(loaded.fileIsBad);
        Settings expected = DefaultSettings(downloads());
        (std::string(c.key) == "tags" ? expected.numberedNames : expected.tags) = true;
        EXPECT_EQ(loaded.settings, expected);
    }
}

TEST_F(SettingsTest, AFolderToBeMadeIsFineWhenItsParentExists) {
    const struct {
        std::string value;
        fs::path expected;
    } cases[] = {
        {(downloads() / "new").string(), downloads() / "new"},
        {(downloads() / "new").string() + "/", downloads() / "new/"},
        {downloads().string(), downloads()},
    };
    for (const auto& c : cases) {
        Write("download_folder = \"" + c.value + "\"\n");
        const LoadedSettings loaded = Load();
        EXPECT_TRUE(loaded.problems.empty()) << c.value;
        EXPECT_EQ(loaded.settings.downloadFolder, c.expected);
    }
    const ScopedEnvironmentVariable home("HOME", downloads().string());
    Write("download_folder = \"~/书\"\n");
    EXPECT_EQ(Load().settings.downloadFolder, downloads() / "书");
}

TEST_F(SettingsTest, AFolderTheUserCannotWriteInIsReported) {
    if (::geteuid() == 0) GTEST_SKIP() << "root may write anywhere";
    const fs::path locked = downloads() / "locked";
    fs::create_directories(locked);
    fs::permissions(locked, fs::perms(0555));
    for (const fs::path& folder : {locked, locked / "new"}) {
        Write("download_folder = \"" + folder.string() + "\"\n");
        const LoadedSettings loaded = Load();
        ASSERT_EQ(loaded.problems.size(), 1u) << folder;
        EXPECT_THAT(loaded.problems[0], HasSubstr("download_folder"));
        EXPECT_EQ(loaded.settings.downloadFolder, downloads() / "yousheng");
    }
    fs::permissions(locked, fs::perms(0755));
}

TEST_F(SettingsTest, AFileThatIsNotTomlGivesTheDefaultsAndIsKeptAsideOnSave) {
    const std::string notToml = "tags = true\nthis is not toml\n";
    Write(notToml);
    const LoadedSettings loaded = Load();
    EXPECT_TRUE(loaded.fileIsBad);
    ASSERT_EQ(loaded.problems.size(), 1u);
    EXPECT_THAT(loaded.problems[0], HasSubstr("第 2 行"));
    EXPECT_EQ(loaded.settings, DefaultSettings(downloads()));
    // Reading it does not touch it.
    EXPECT_EQ(FileContents(file()), notToml);

    Settings settings = loaded.settings;
    settings.numberedNames = true;
    ASSERT_EQ(SaveSettings(file(), settings), "");
    EXPECT_EQ(FileContents(fs::path(file()) += ".bad"), notToml);
    const LoadedSettings reloaded = Load();
    EXPECT_TRUE(reloaded.problems.empty());
    EXPECT_EQ(reloaded.settings, settings);
}

TEST_F(SettingsTest, SavingKeepsTheKeysThisVersionDoesNotKnow) {
    Write(
        "tags = \"wrong type, replaced on save\"\n"
        "future_option = 3\n"
        "[window]\nwidth = 640\nremembered = [\"a\", \"b\"]\n");
    Settings settings = Load().settings;
    settings.tags = true;
    ASSERT_EQ(SaveSettings(file(), settings), "");

    const toml::table saved = Saved();
    EXPECT_EQ(saved["future_option"].value<int>(), 3);
    EXPECT_EQ(saved["window"]["width"].value<int>(), 640);
    EXPECT_EQ(saved["window"]["remembered"][1].value<std::string>(), "b");
    EXPECT_EQ(saved["tags"].value<bool>(), true);
    EXPECT_FALSE(fs::exists(fs::path(file()) += ".bad"));
    EXPECT_EQ(Load().settings, settings);
}

TEST_F(SettingsTest, SavedSettingsReadBackTheSame) {
    fs::create_directories(downloads() / "书 架");
    Settings settings = DefaultSettings(downloads());
    settings.downloadFolder = downloads() / "书 架";
    settings.bookFolders = false;
    settings.tags = true;
    settings.numberedNames = true;
    settings.limitRate = 1536 * 1024;
    settings.pauseBetweenChapters = 0.25;
    for (const std::optional<std::string>& proxy :
         {std::optional<std::string>("http://user:pa%40ss@proxy:3128"),
          std::optional<std::string>(""), std::optional<std::string>()}) {
        settings.proxy = proxy;
        for (const std::int64_t rate :
             {std::int64_t{0}, std::int64_t{1000}, std::int64_t{1536 * 1024}}) {
            settings.limitRate = rate;
            ASSERT_EQ(SaveSettings(file(), settings), "");
            const LoadedSettings loaded = Load();
            EXPECT_TRUE(loaded.problems.empty()) << loaded.problems.front();
            EXPECT_EQ(loaded.settings, settings);
        }
    }
    // No proxy setting: the key goes, so that the environment's proxy applies.
    EXPECT_FALSE(Saved().contains("proxy"));
    EXPECT_EQ(Saved()["limit_rate"].value<std::string>(), "1.5M");
    // Nothing left beside the file but the file.
    EXPECT_EQ(std::distance(fs::directory_iterator(file().parent_path()), fs::directory_iterator()),
              1);
}

TEST_F(SettingsTest, SaveMakesTheFolderAndSaysWhyWhenItCannot) {
    ASSERT_FALSE(fs::exists(file().parent_path()));
    EXPECT_EQ(SaveSettings(file(), DefaultSettings(downloads())), "");
    EXPECT_TRUE(fs::is_regular_file(file()));

    const fs::path blocked = downloads() / "a file" / "vantrel" / "vantrel.toml";
    std::ofstream(downloads() / "a file") << "x";
    const std::string why = SaveSettings(blocked, DefaultSettings(downloads()));
    EXPECT_THAT(why, HasSubstr("a file"));
}

TEST(SettingsFilePathTest, IsInTheConfigHomeOrItsFallback) {
    TemporaryFolder home;
    const ScopedEnvironmentVariable homeVariable("HOME", home.path().string());
    const fs::path fallback = home.path() / ".config" / "vantrel" / "vantrel.toml";
    {
        const ScopedEnvironmentVariable config("XDG_CONFIG_HOME", "/srv/config");
        EXPECT_EQ(SettingsFilePath(), fs::path("/srv/config/vantrel/vantrel.toml"));
    }
    for (const std::optional<std::string>& value :
         {std::optional<std::string>(), std::optional<std::string>(""),
          std::optional<std::string>("relative/config")}) {
        const ScopedEnvironmentVariable config("XDG_CONFIG_HOME", value);
        EXPECT_EQ(SettingsFilePath(), fallback) << value.value_or("(unset)");
    }
}

}  // namespace
}  // namespace vantrel::test
