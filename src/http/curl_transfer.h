#pragma once

#include <curl/curl.h>

#include <cstdint>
#include <limits>
#include <string>

#include "http/http_get_file.h"
#include "http/transfer.h"
#include "text/text.h"

namespace vantrel {

inline constexpr long kMaxRedirects = 30;

inline constexpr std::int64_t kNoBodyLimit = std::numeric_limits<std::int64_t>::max();

// Pages are never held back; media transfers share the run's speed limit.
enum class Traffic { kPage, kMedia };

// Performs the exchange with url configured on handle and adds what every exchange of the
// run shares: http and https only, at most kMaxRedirects redirects when the caller follows
// them, the time-outs of CurrentHttpTimeouts(), the body handed to sink as it arrives, and
// for a given transfer its progress, its cancel, its stop signal, its network options and
// the outcome in transfer->result. Network options decide the proxy (over any the caller
// set on handle) and, for media, hold the body back to the run's speed limit. A body that
// announces or reaches more than largestBody bytes ends the exchange there, as kTooLarge,
// before sink sees the bytes beyond.
void PerformTransfer(CURL* handle, const Text& url, const BodySink& sink, Transfer* transfer,
                     Traffic traffic, std::int64_t largestBody = kNoBodyLimit);

// Records in a given transfer an exchange that ended before anything was sent.
void RecordFailure(Transfer* transfer, TransferError kind, std::string error);

}  // namespace vantrel
