#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace vantrel {

// What the user chose once for every run, shared by the window and the terminal, kept in
// one TOML file. Every field holds the value in effect: a key the file lacks, or holds in a
// form this version cannot use, keeps its default.
struct Settings {
    // Where books are saved; by default "yousheng" inside the user's download directory.
    std::filesystem::path downloadFolder;
    bool bookFolders = true;     // each book in a folder of its own inside downloadFolder
    bool tags = false;           // title, album, track and genre written into each chapter
    bool numberedNames = false;  // "007 第7集.mp3": players that sort by name keep the order
    // No value: the proxy the environment names (http_proxy, all_proxy...), as for curl.
    // An empty text: no proxy at all, whatever the environment says.
    std::optional<std::string> proxy;
    std::int64_t limitRate = 0;         // bytes per second for media transfers; 0: no limit
    double pauseBetweenChapters = 0.0;  // seconds

    bool operator==(const Settings&) const = default;
};

// The settings of a user without a settings file.
Settings DefaultSettings(const std::filesystem::path& downloadsDirectory);

// $XDG_CONFIG_HOME/vantrel/vantrel.toml, or ~/.config/vantrel/vantrel.toml when the
// variable is unset or empty.
std::filesystem::path SettingsFilePath();

// The settings a file holds, and what was wrong with it, a line each in the user's words
// (UTF-8), for the front end to report once. A missing file is nothing wrong.
struct LoadedSettings {
    Settings settings;
    std::vector<std::string> problems;
    bool fileIsBad = false;  // not TOML at all: kept aside as vantrel.toml.bad on the next save
};

LoadedSettings LoadSettings(const std::filesystem::path& file,
                            const std::filesystem::path& downloadsDirectory);

// Writes settings to file (temporary file, fsync, rename), keeping the keys this version
// does not know; a file that could not be read as TOML is first kept as vantrel.toml.bad.
// Returns why it could not, in the user's words; empty on success.
std::string SaveSettings(const std::filesystem::path& file, const Settings& settings);

}  // namespace vantrel
