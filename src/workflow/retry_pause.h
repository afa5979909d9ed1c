#pragma once

#include <chrono>

#include "workflow/book_view.h"

namespace vantrel {

// Waits before the next try of an exchange, telling the view every moment how long is left
// (activity.retryIn). Ends at once when the user stops, through the view's stop signal or
// its answer to a progress report; false then.
bool PauseBeforeRetry(BookView& view, ActivityProgress activity, std::chrono::milliseconds pause);

}  // namespace vantrel
