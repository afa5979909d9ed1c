#pragma once

#include <curl/curl.h>

#include <chrono>
#include <string>

#include "http/stop_signal.h"

namespace vantrel {

// How a transfer run by PerformStoppable ended.
struct PerformOutcome {
    enum class End {
        kDone,     // curl finished it, well or not: see code
        kStopped,  // a stop was requested
        kStalled,  // no byte moved for the stall time
        kFailed,   // the multi handle itself failed: see error
    };
    End end = End::kDone;
    CURLcode code = CURLE_OK;
    std::string error{};
};

// Runs the transfer configured on handle on multi, which keeps the connections and resolved
// names for the next transfer. Unlike curl_easy_perform, which looks at its callbacks only
// about once a second while a server is silent, the wait ends as soon as stop is requested
// from any thread, whether curl is resolving, connecting, shaking hands or reading. The
// handle is attached to multi for the run only.
PerformOutcome PerformStoppable(CURLM* multi, CURL* handle, const StopSignal* stop,
                                std::chrono::milliseconds stall);

}  // namespace vantrel
