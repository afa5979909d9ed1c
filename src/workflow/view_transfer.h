#pragma once

#include "http/transfer.h"
#include "workflow/book_view.h"

namespace vantrel {

// A Transfer whose progress the view shows as part of activity, and which stops when the
// user asks the view to stop: at once through the view's stop signal when it has one, else
// at the next progress report.
Transfer TransferShownIn(BookView& view, const ActivityProgress& activity);

}  // namespace vantrel
