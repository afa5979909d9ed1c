/*
 * Builds a Transfer that reports into the view and uses the view's stop signal. The view is
 * captured by reference, so it must outlive the Transfer.
 */
#include "workflow/view_transfer.h"

namespace vantrel {

Transfer TransferShownIn(BookView& view, const ActivityProgress& activity) {
    Transfer transfer;
    // The activity is copied into the mutable lambda, and each report overwrites only that copy's
    // transfer part.
    transfer.onProgress = [&view, activity = activity](const TransferProgress& progress) mutable {
        activity.transfer = progress;
        return view.ShowProgress(activity);
    };
    transfer.stop = view.stopSignal();
    return transfer;
}

}  // namespace vantrel
