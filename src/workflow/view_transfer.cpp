#include "workflow/view_transfer.h"

namespace vantrel {

Transfer TransferShownIn(BookView& view, const ActivityProgress& activity,
                         std::int64_t alreadyReceived) {
    Transfer transfer;
    transfer.onProgress = [&view, activity = activity,
                           alreadyReceived](const TransferProgress& progress) mutable {
        activity.transfer.received = alreadyReceived + progress.received;
        activity.transfer.total = progress.total < 0 ? -1 : alreadyReceived + progress.total;
        return view.ShowProgress(activity);
    };
    transfer.stop = view.stopSignal();
    return transfer;
}

}  // namespace vantrel
