#pragma once

#include <curl/curl.h>

#include <cstdint>
#include <limits>
#include <string>

#include "http/http_get_file.h"
#include "http/transfer.h"

namespace vantrel {

inline constexpr long kMaxRedirects = 30;

inline constexpr std::int64_t kNoBodyLimit = std::numeric_limits<std::int64_t>::max();

// Performs the exchange configured on handle and adds what every exchange of the run
// shares: http and https only, at most kMaxRedirects redirects when the caller follows
// them, the time-outs of CurrentHttpTimeouts(), the body handed to sink as it arrives, and
// for a given transfer its progress, its cancel, its stop signal and the outcome in
// transfer->result. A body that announces or reaches more than largestBody bytes ends the
// exchange there, as kTooLarge, before sink sees the bytes beyond.
void PerformTransfer(CURL* handle, const BodySink& sink, Transfer* transfer,
                     std::int64_t largestBody = kNoBodyLimit);

// Records in a given transfer an exchange that ended before anything was sent.
void RecordFailure(Transfer* transfer, TransferError kind, std::string error);

}  // namespace vantrel
