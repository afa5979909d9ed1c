#include "workflow/retry_pause.h"

#include <algorithm>
#include <thread>

namespace vantrel {

namespace {

using Clock = std::chrono::steady_clock;

// Often enough for a countdown to look alive, and for an observer without a stop signal to stop
// a pause within a fraction of a second.
constexpr std::chrono::milliseconds kReportEvery{100};

bool Sleep(const StopSignal* stop, std::chrono::milliseconds duration) {
    if (stop) return stop->SleepFor(duration);
    std::this_thread::sleep_for(duration);
    return true;
}

}  // namespace

bool PauseWithCountdown(ActivityObserver& observer, ActivityProgress activity,
                        std::chrono::milliseconds ActivityProgress::*timeLeft,
                        std::chrono::milliseconds pause) {
    const StopSignal* stop = observer.stopSignal();
    const Clock::time_point end = Clock::now() + pause;
    for (Clock::time_point now = Clock::now(); now < end; now = Clock::now()) {
        activity.*timeLeft = std::chrono::ceil<std::chrono::milliseconds>(end - now);
        if (!observer.ShowProgress(activity)) return false;
        if (!Sleep(stop, std::min(activity.*timeLeft, kReportEvery))) return false;
    }
    return !(stop && stop->requested());
}

bool PauseBeforeRetry(ActivityObserver& observer, ActivityProgress activity,
                      std::chrono::milliseconds pause) {
    return PauseWithCountdown(observer, std::move(activity), &ActivityProgress::retryIn, pause);
}

}  // namespace vantrel
