#pragma once

#include <filesystem>

namespace vantrel {

// The user's download directory, which both front ends save into (inside it, in the folder
// "yousheng"): the XDG download directory of user-dirs.dirs when that names one, else
// ~/Downloads. It need not exist yet.
std::filesystem::path UserDownloadsDirectory();

}  // namespace vantrel
