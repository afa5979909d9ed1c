#pragma once

#include <filesystem>
#include <string>

namespace vantrel {

// Makes folder when it is missing and tries writing in it, so that a folder that cannot
// take the chapters is one clear error before anything is fetched, not a failure per
// chapter. Returns why it cannot be used, in UTF-8; empty when it can.
std::string PrepareFolderForChapters(const std::filesystem::path& folder);

}  // namespace vantrel
