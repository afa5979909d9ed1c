#pragma once

#include <chrono>

#include "http/http_timeouts.h"

namespace vantrel::test {

// Pauses before another try short enough to keep a suite fast, while the object lives.
class ShortRetryPauses {
public:
    ShortRetryPauses() {
        SetHttpTimeouts(
            {.retryPauses = {std::chrono::milliseconds(10), std::chrono::milliseconds(10),
                             std::chrono::milliseconds(10)}});
    }
    ~ShortRetryPauses() { SetHttpTimeouts({}); }
    ShortRetryPauses(const ShortRetryPauses&) = delete;
    ShortRetryPauses& operator=(const ShortRetryPauses&) = delete;
};

}  // namespace vantrel::test
