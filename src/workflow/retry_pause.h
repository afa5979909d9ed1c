#pragma once

#include <chrono>

#include "workflow/activity_observer.h"

namespace vantrel {

// Waits for pause, telling the observer every moment how long is left in the timeLeft field
// of activity. Ends at once when the user stops, through the observer's stop signal or its
// answer to a progress report; false then.
bool PauseWithCountdown(ActivityObserver& observer, ActivityProgress activity,
                        std::chrono::milliseconds ActivityProgress::*timeLeft,
                        std::chrono::milliseconds pause);

// Waits before the next try of an exchange, telling the observer every moment how long is left
// (activity.retryIn). Ends at once when the user stops, through the observer's stop signal or
// its answer to a progress report; false then.
bool PauseBeforeRetry(ActivityObserver& observer, ActivityProgress activity,
                      std::chrono::milliseconds pause);

}  // namespace vantrel
