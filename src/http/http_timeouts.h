#pragma once

#include <array>
#include <chrono>

namespace vantrel {

// Without these curl would wait forever, and the window with it.
struct HttpTimeouts {
    std::chrono::milliseconds connect{30'000};
    std::chrono::milliseconds stall{60'000};  // no byte received for this long: abandon
    // The pauses before the second, third and fourth try of an exchange that failed in a
    // passing way.
    std::array<std::chrono::milliseconds, 3> retryPauses{std::chrono::milliseconds(1'000),
                                                         std::chrono::milliseconds(2'000),
                                                         std::chrono::milliseconds(4'000)};
    // A server that asks to be left alone for longer than this is not waited for.
    std::chrono::milliseconds longestRetryAfter{60'000};
};

HttpTimeouts CurrentHttpTimeouts();
void SetHttpTimeouts(const HttpTimeouts& timeouts);  // tests shorten them

}  // namespace vantrel
