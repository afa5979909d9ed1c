#pragma once

#include <filesystem>
#include <string>

namespace vantrel {

// Why chapters could not be saved in folder, in the user's words (UTF-8); empty when they
// can: the folder exists and the user may write in it, or it does not exist yet and the
// folder that would hold it does, so that a download can make it. A folder two levels
// missing is more likely a typing mistake or an unplugged disk than a wish.
std::string DownloadFolderProblem(const std::filesystem::path& folder);

}  // namespace vantrel
