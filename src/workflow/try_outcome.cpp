#include "workflow/try_outcome.h"

#include <utility>

#include "http/passing_failure.h"

namespace vantrel {

TryOutcome FailedTry(TryOutcome::End end, Text reason) {
    return TryOutcome{.end = end, .reason = std::move(reason), .detail = Text(), .retryAfter = {}};
}

TryOutcome JudgeExchange(const TransferResult& result, const Text& address, Fetched fetched) {
    if (result.cancelled()) return TryOutcome{.end = TryOutcome::End::kStopped};
    Text reason = ExchangeFailureText(result, address, fetched);
    if (reason.empty()) return TryOutcome{};
    // A refusing status is the whole story; the transfer ended only because its body was
    // not wanted.
    return TryOutcome{.end = IsPassingFailure(result) ? TryOutcome::End::kPassingFailure
                                                      : TryOutcome::End::kFailure,
                      .reason = std::move(reason),
                      .detail = IsRefusal(result.status) ? Text() : Text(result.error),
                      .retryAfter = result.retryAfter};
}

}  // namespace vantrel
