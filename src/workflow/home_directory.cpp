/*
 * Finds the user's home and configuration folders from the environment, falling back to the
 * password database and, for the home, finally to the root folder.
 */
#include "workflow/home_directory.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>

namespace vantrel {

namespace fs = std::filesystem;

fs::path HomeDirectory() {
    if (const char* home = std::getenv("HOME"); home && *home) return home;
    if (const passwd* entry = ::getpwuid(::getuid()); entry && entry->pw_dir) return entry->pw_dir;
    return "/";
}

fs::path ConfigHomeDirectory() {
    const char* configured = std::getenv("XDG_CONFIG_HOME");
    // An empty value is not absolute either, so it falls through to ~/.config as well.
    if (configured && fs::path(configured).is_absolute()) return configured;
    return HomeDirectory() / ".config";
}

}  // namespace vantrel
