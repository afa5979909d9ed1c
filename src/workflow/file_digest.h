#pragma once

#include <optional>
#include <string>
#include <system_error>

#include "workflow/download_folder.h"

namespace vantrel {

// The SHA-256 digest (lower-case hex) of a regular file directly inside the folder, read
// through the folder's descriptor; nothing with the reason when it cannot be read. A
// symbolic link at the name is not followed.
std::optional<std::string> FileSha256(const DownloadFolder& folder, const std::string& fileName,
                                      std::error_code& error);

}  // namespace vantrel
