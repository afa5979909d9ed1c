#pragma once

#include <filesystem>

namespace vantrel {

// $HOME, or the password database's entry when that is unset or empty.
std::filesystem::path HomeDirectory();

// Where the user's configuration lives: $XDG_CONFIG_HOME, or ~/.config when that is unset,
// empty or relative (the XDG base directory rules ignore a relative value).
std::filesystem::path ConfigHomeDirectory();

}  // namespace vantrel
