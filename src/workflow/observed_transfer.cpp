/*
 * Builds a Transfer whose progress callback writes each report into its own copy of activity
 * before showing it, and which carries the observer's stop signal and the network options.
 */
#include "workflow/observed_transfer.h"

namespace vantrel {

Transfer TransferShownIn(ActivityObserver& observer, const ActivityProgress& activity,
                         const NetworkOptions& network) {
    Transfer transfer;
    transfer.onProgress = [&observer,
                           activity = activity](const TransferProgress& progress) mutable {
        activity.transfer = progress;
        return observer.ShowProgress(activity);
    };
    transfer.stop = observer.stopSignal();
    transfer.network = &network;
    return transfer;
}

}  // namespace vantrel
