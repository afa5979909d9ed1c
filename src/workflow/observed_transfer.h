#pragma once

#include "http/network_options.h"
#include "http/transfer.h"
#include "workflow/activity_observer.h"

namespace vantrel {

// A Transfer whose progress the observer sees as part of activity, and which stops when
// the user asks to stop: at once through the observer's stop signal when it has one, else
// at the next progress report.
// The exchange goes through the network as network says; network must outlive the transfer.
Transfer TransferShownIn(ActivityObserver& observer, const ActivityProgress& activity,
                         const NetworkOptions& network);

}  // namespace vantrel
