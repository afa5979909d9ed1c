#pragma once

#include <functional>

#include "workflow/activity_observer.h"
#include "workflow/try_outcome.h"

namespace vantrel {

// One try of an exchange; activity says which try it is, for the progress it reports.
using ExchangeTry = std::function<TryOutcome(const ActivityProgress& activity)>;

// Tries an exchange up to four times in all, while it fails in a passing way, pausing
// between tries as CurrentHttpTimeouts() says, or as long as the server asks with
// Retry-After when that is not too long. Returns the outcome of the last try: a failure
// whose wait the server asked for was too long says so in its reason.
TryOutcome TryWithRetries(ActivityObserver& observer, ActivityProgress activity,
                          const ExchangeTry& tryOnce);

}  // namespace vantrel
