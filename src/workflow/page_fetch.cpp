#include "workflow/page_fetch.h"

#include "workflow/retries.h"
#include "workflow/view_transfer.h"

namespace vantrel {

TryOutcome FetchPage(BookView& view, const ActivityProgress& activity, const Text& address,
                     HttpRequestOptions options, Bytes& body) {
    return TryWithRetries(view, activity, [&](const ActivityProgress& thisTry) {
        Transfer transfer = TransferShownIn(view, thisTry);
        options.transfer = &transfer;
        body = HttpRequest(address, options);
        return JudgeExchange(transfer.result, address, Fetched::kPage);
    });
}

}  // namespace vantrel
