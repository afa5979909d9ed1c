#pragma once

#include <chrono>
#include <optional>

#include "http/transfer.h"
#include "text/text.h"
#include "workflow/exchange_failure_text.h"

namespace vantrel {

// How one try of an exchange ended, as far as trying again is concerned.
struct TryOutcome {
    enum class End {
        kDone,
        kPassingFailure,  // the same request may well succeed in a moment
        kFailure,         // asking again would give the same answer
        kStopped,         // the user asked to stop
    };
    End end = End::kDone;
    Text reason{};  // why it failed, in the user's words
    Text detail{};  // the network library's own words, when it had any
    // How long the server asked to be left alone, when it said so.
    std::optional<std::chrono::seconds> retryAfter{};

    bool done() const { return end == End::kDone; }
};

// A try that ended for a reason of the caller's own, such as a body that is not audio.
TryOutcome FailedTry(TryOutcome::End end, Text reason);

// Judges an exchange that has ended: done when a 2xx answer arrived whole; a failure that
// passes (refused or reset connections, a body cut short, a stall, 408, 429, 500, 502, 503,
// 504) is worth another try, any other is not.
TryOutcome JudgeExchange(const TransferResult& result, const Text& address, Fetched fetched);

}  // namespace vantrel
