#pragma once

#include <string>

#include "http/network_options.h"
#include "text/text.h"
#include "workflow/activity_observer.h"
#include "workflow/part_file.h"
#include "workflow/try_outcome.h"

namespace vantrel {

// Fetches a chapter's media file into its part file, which must be open and empty. Tries
// again while the exchange fails in a passing way, each later try asking only for the bytes
// still missing, and lets nothing but audio into the file: a body that does not begin like
// audio fails at once, without another try. validators receives what the server said
// identifies the file it sent.
struct MediaValidators {
    std::string etag;
    std::string lastModified;
};
TryOutcome FetchMediaFile(ActivityObserver& observer, const NetworkOptions& network,
                          const ActivityProgress& activity, const Text& address, PartFile& file,
                          MediaValidators& validators);

}  // namespace vantrel
