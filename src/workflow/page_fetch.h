#pragma once

#include "http/http_request.h"
#include "http/network_options.h"
#include "text/bytes.h"
#include "workflow/activity_observer.h"
#include "workflow/try_outcome.h"

namespace vantrel {

// Fetches a page with HttpRequest and options through the network as network says, trying
// again while it fails in a passing way. body is what the last try received, whole or not.
TryOutcome FetchPage(ActivityObserver& observer, const NetworkOptions& network,
                     const ActivityProgress& activity, const Text& address,
                     HttpRequestOptions options, Bytes& body);

}  // namespace vantrel
