#pragma once

#include "http/network_options.h"
#include "workflow/download_request.h"
#include "workflow/settings.h"

namespace vantrel {

// What the user's settings ask of a download and of the network. A download the user starts
// always keeps the folder's record, so that a run can be taken up again.
DownloadOptions DownloadOptionsFrom(const Settings& settings);
NetworkOptions NetworkOptionsFrom(const Settings& settings);

}  // namespace vantrel
