#pragma once

#include "text/text.h"
#include "workflow/activity_observer.h"
#include "workflow/part_file.h"
#include "workflow/try_outcome.h"

namespace vantrel {

// Fetches a chapter's media file into its part file, which must be open and empty. Tries
// again while the exchange fails in a passing way, each later try asking only for the bytes
// still missing, and lets nothing but audio into the file: a body that does not begin like
// audio fails at once, without another try.
TryOutcome FetchMediaFile(ActivityObserver& observer, const ActivityProgress& activity,
                          const Text& address, PartFile& file);

}  // namespace vantrel
