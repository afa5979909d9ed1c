#pragma once

#include <curl/curl.h>

#include <chrono>
#include <optional>

#include "http/transfer.h"

namespace vantrel {

// The head of the last response on handle, as far as curl has read it.
ResponseHead ReadResponseHead(CURL* handle);

// The pause the last response on handle asked for with Retry-After, if it did.
std::optional<std::chrono::seconds> ReadRetryAfter(CURL* handle);

}  // namespace vantrel
