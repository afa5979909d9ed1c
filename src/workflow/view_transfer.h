#pragma once

#include <cstdint>

#include "http/transfer.h"
#include "workflow/book_view.h"

namespace vantrel {

// A Transfer whose progress the view shows as part of activity, and which stops when the
// user asks the view to stop: at once through the view's stop signal when it has one, else
// at the next progress report. A transfer that resumes a file after alreadyReceived bytes
// counts those too, so that the progress shown does not fall back.
Transfer TransferShownIn(BookView& view, const ActivityProgress& activity,
                         std::int64_t alreadyReceived = 0);

}  // namespace vantrel
