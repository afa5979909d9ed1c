#pragma once

#include "http/transfer.h"
#include "workflow/activity_observer.h"

namespace vantrel {

// A Transfer whose progress the observer sees as part of activity, and which stops when
// the user asks to stop: at once through the observer's stop signal when it has one, else
// at the next progress report.
Transfer TransferShownIn(ActivityObserver& observer, const ActivityProgress& activity);

}  // namespace vantrel
