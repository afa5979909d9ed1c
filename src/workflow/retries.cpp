/*
 * Repeats one exchange while it fails in a passing way, up to kMostTries tries, waiting between
 * tries for the configured pause or for the server's Retry-After. Each try gets the activity with
 * its attempt number, and the countdown shown while waiting carries the reason the last try
 * failed.
 */
#include "workflow/retries.h"

#include <string>

#include "http/http_timeouts.h"
#include "text/code_page.h"
#include "workflow/retry_pause.h"

namespace vantrel {

namespace {

constexpr int kMostTries = 4;

// The failure a server that wants more patience than we have leaves us with.
TryOutcome WaitTooLong(TryOutcome outcome) {
    outcome.end = TryOutcome::End::kFailure;
    outcome.reason +=
        Utf8ToText("，服务器要求 " + std::to_string(outcome.retryAfter->count()) + " 秒后再试");
    return outcome;
}

}  // namespace

TryOutcome TryWithRetries(ActivityObserver& observer, ActivityProgress activity,
                          const ExchangeTry& tryOnce) {
    const HttpTimeouts timeouts = CurrentHttpTimeouts();
    for (activity.attempt = 1;; ++activity.attempt) {
        TryOutcome outcome = tryOnce(activity);
        if (outcome.end != TryOutcome::End::kPassingFailure || activity.attempt == kMostTries) {
            return outcome;
        }
        // The pause is picked by the try just made: index 0 after try 1, index 2 after try 3. Try
        // 4 returns above, before any pause is read.
        std::chrono::milliseconds pause = timeouts.retryPauses[activity.attempt - 1];
        if (outcome.retryAfter) {
            if (*outcome.retryAfter > timeouts.longestRetryAfter) return WaitTooLong(outcome);
            pause = *outcome.retryAfter;
        }
        activity.retryReason = outcome.reason;
        ActivityProgress waiting = activity;
        ++waiting.attempt;
        if (!PauseBeforeRetry(observer, waiting, pause)) {
            return FailedTry(TryOutcome::End::kStopped, Text());
        }
    }
}

}  // namespace vantrel
