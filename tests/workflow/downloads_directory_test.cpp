/*
 * Tests UserDownloadsDirectory, which reads the download entry of user-dirs.dirs in the config
 * directory and falls back to Downloads in the home directory. The fixture points HOME at a fresh
 * temporary folder and unsets XDG_CONFIG_HOME for every test, so no real setting can leak in. A
 * relative XDG_CONFIG_HOME is ignored in favour of $HOME/.config.
 */
#include "workflow/downloads_directory.h"

#include <gtest/gtest.h>

#include <fstream>
#include <optional>

#include "support/scoped_environment_variable.h"
#include "support/temporary_folder.h"

namespace vantrel::test {
namespace {

namespace fs = std::filesystem;

class UserDownloadsDirectoryTest : public testing::Test {
protected:
    const fs::path& home() const { return home_.path(); }

    void WriteUserDirs(const fs::path& configDirectory, const std::string& contents) {
        fs::create_directories(configDirectory);
        std::ofstream(configDirectory / "user-dirs.dirs") << contents;
    }

private:
    TemporaryFolder home_;
    // This is declared after home_ so the folder exists before HOME is pointed at it, and it is
    // restored before the folder goes away.
    ScopedEnvironmentVariable homeVariable_{"HOME", home_.path().string()};
    // nullopt unsets the variable for the life of the fixture.
    ScopedEnvironmentVariable configVariable_{"XDG_CONFIG_HOME", std::nullopt};
};

TEST_F(UserDownloadsDirectoryTest, WithoutUserDirsItIsDownloadsInTheHomeDirectory) {
    EXPECT_EQ(UserDownloadsDirectory(), home() / "Downloads");
}

TEST_F(UserDownloadsDirectoryTest, ReadsTheDownloadEntryAsXdgUserDirsWritesIt) {
    const struct {
        const char* contents;
        fs::path expected;  // relative to the home directory unless absolute
    } cases[] = {
        {"XDG_DESKTOP_DIR=\"$HOME/桌面\"\nXDG_DOWNLOAD_DIR=\"$HOME/下载\"\n", "下载"},
        {"XDG_DOWNLOAD_DIR=\"/srv/audio books\"\n", "/srv/audio books"},
        {"XDG_DOWNLOAD_DIR=$HOME/dl\n", "dl"},
        {"XDG_DOWNLOAD_DIR=\"$HOME\"\n", ""},
        {"XDG_DOWNLOAD_DIR=\"$HOME/a\"\nXDG_DOWNLOAD_DIR=\"$HOME/b\"\n", "b"},
        // Neither "$HOME/..." nor absolute: not a directory the file can name.
        {"XDG_DOWNLOAD_DIR=\"Downloads\"\n", "Downloads"},
        {"XDG_DOWNLOAD_DIR=\"$HOMEWORK/x\"\n", "Downloads"},
        {"# XDG_DOWNLOAD_DIR=\"/commented/out\"\n", "Downloads"},
    };
    // All cases rewrite the same file, so each one replaces the last and is read on its own.
    for (const auto& c : cases) {
        WriteUserDirs(home() / ".config", c.contents);
        // An empty expectation means the home directory itself. Appending an empty path would add
        // a trailing separator, and that path would not compare equal.
        EXPECT_EQ(UserDownloadsDirectory(), c.expected.empty() ? home() : home() / c.expected)
            << c.contents;
    }
}

TEST_F(UserDownloadsDirectoryTest, FindsUserDirsInTheConfigHomeWhenThatIsAbsolute) {
    // The file goes under home/elsewhere and not .config, so only the config-home lookup can find
    // it.
    WriteUserDirs(home() / "elsewhere", "XDG_DOWNLOAD_DIR=\"$HOME/from-config-home\"\n");
    {
        const ScopedEnvironmentVariable configHome("XDG_CONFIG_HOME",
                                                   (home() / "elsewhere").string());
        EXPECT_EQ(UserDownloadsDirectory(), home() / "from-config-home");
    }
    // A relative config home is not used, and $HOME/.config holds no file here, so the default is
    // returned.
    const ScopedEnvironmentVariable relative("XDG_CONFIG_HOME", "elsewhere");
    EXPECT_EQ(UserDownloadsDirectory(), home() / "Downloads");
}

}  // namespace
}  // namespace vantrel::test
