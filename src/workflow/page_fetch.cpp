/*
 * Gives each try of a page fetch a fresh Transfer shown as that try, then judges the try by that
 * transfer's result.
 */
#include "workflow/page_fetch.h"

#include "workflow/observed_transfer.h"
#include "workflow/retries.h"

namespace vantrel {

TryOutcome FetchPage(ActivityObserver& observer, const NetworkOptions& network,
                     const ActivityProgress& activity, const Text& address,
                     HttpRequestOptions options, Bytes& body) {
    return TryWithRetries(observer, activity, [&](const ActivityProgress& thisTry) {
        Transfer transfer = TransferShownIn(observer, thisTry, network);
        // options is the function's own copy, so pointing it at this try's transfer leaves the
        // caller's options untouched.
        options.transfer = &transfer;
        body = HttpRequest(address, options);
        return JudgeExchange(transfer.result, address, Fetched::kPage);
    });
}

}  // namespace vantrel
