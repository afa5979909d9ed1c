/*
 * Applies the command line's overrides to a copy of the settings and returns that copy.
 */
#include "cli/setting_overrides.h"

#include <system_error>

namespace vantrel {

namespace {

// The summary says where the files are; "." would not tell a log reader.
std::filesystem::path Absolute(const std::filesystem::path& folder) {
    // When the working directory cannot be found, absolute yields an empty path and the folder is
    // kept as given.
    std::error_code unknownWorkingDirectory;
    const std::filesystem::path absolute =
        std::filesystem::absolute(folder, unknownWorkingDirectory);
    return absolute.empty() ? folder : absolute;
}

}  // namespace

Settings WithOverrides(Settings settings, const SettingOverrides& overrides) {
    if (overrides.folder) settings.downloadFolder = Absolute(*overrides.folder);
    // --flat can only turn book folders off and --numbered can only turn numbering on; without
    // them the file's values stand.
    if (overrides.flat) settings.bookFolders = false;
    if (overrides.numbered) settings.numberedNames = true;
    if (overrides.tags) settings.tags = *overrides.tags;
    // The optional is assigned whole, so a given empty proxy is kept and means no proxy.
    if (overrides.proxy) settings.proxy = overrides.proxy;
    if (overrides.limitRate) settings.limitRate = *overrides.limitRate;
    if (overrides.pause) settings.pauseBetweenChapters = *overrides.pause;
    return settings;
}

}  // namespace vantrel
