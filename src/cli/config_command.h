#pragma once

#include <filesystem>
#include <ostream>

#include "workflow/session.h"
#include "workflow/settings.h"

namespace vantrel {

// Prints, one "key = value" line each, the settings file's path, the settings in effect
// (the file's, or their defaults, with the command line's options over them), then the proxy
// each of the site's hosts is reached through once the environment has had its say, and
// which variable named it. A proxy's password is never printed. Returns the exit status.
int RunConfig(const std::filesystem::path& settingsFile, const Settings& settings,
              const Session& session, std::ostream& out);

// url with the password of its user part, if any, replaced by "***".
std::string WithoutPassword(const std::string& url);

}  // namespace vantrel
