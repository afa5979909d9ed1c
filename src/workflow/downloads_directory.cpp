#include "workflow/downloads_directory.h"

#ifndef _WIN32
#include <fstream>
#include <optional>
#include <string>
#include <string_view>

#include "workflow/home_directory.h"
#endif

namespace vantrel {

namespace fs = std::filesystem;

#ifdef _WIN32

// The site's users have always found their chapters in d:\yousheng.
fs::path UserDownloadsDirectory() { return fs::path(u"d:\\"); }

#else

namespace {

// A value as xdg-user-dirs writes it: "$HOME/Downloads" or an absolute path, in quotes.
// Anything else names no directory.
std::optional<fs::path> UserDirectoryValue(std::string_view value, const fs::path& home) {
    if (value.size() >= 2 && value.front() == '"' && value.back() == '"') {
        value = value.substr(1, value.size() - 2);
    }
    constexpr std::string_view kHome = "$HOME";
    if (value.starts_with(kHome) && (value.size() == kHome.size() || value[kHome.size()] == '/')) {
        return home.string() + std::string(value.substr(kHome.size()));
    }
    if (value.starts_with('/')) return fs::path(value);
    return std::nullopt;
}

// Read the way a shell sources the file: the last assignment that names a directory counts.
std::optional<fs::path> XdgDownloadDirectory(const fs::path& home) {
    std::ifstream dirs(ConfigHomeDirectory() / "user-dirs.dirs");
    constexpr std::string_view kKey = "XDG_DOWNLOAD_DIR=";
    std::optional<fs::path> directory;
    for (std::string line; std::getline(dirs, line);) {
        if (!std::string_view(line).starts_with(kKey)) continue;
        if (auto value = UserDirectoryValue(std::string_view(line).substr(kKey.size()), home)) {
            directory = std::move(value);
        }
    }
    return directory;
}

}  // namespace

fs::path UserDownloadsDirectory() {
    const fs::path home = HomeDirectory();
    return XdgDownloadDirectory(home).value_or(home / "Downloads");
}

#endif

}  // namespace vantrel
