#pragma once

#include <cstdint>

#include "http/transfer.h"
#include "text/bytes.h"
#include "text/text.h"

namespace vantrel {

enum HttpMethod : int {
    kHttpGet = 0,
    kHttpPost = 1,
    kHttpHead = 2,
    kHttpPut = 3,
    kHttpOptions = 4,
    kHttpDelete = 5,
    kHttpTrace = 6,
    kHttpConnect = 7,
};

// The optional parameters of HttpRequest. A pointer left null is an omitted in/out or out
// parameter; a non-null cookies pointer means the caller manages cookies itself, which
// keeps the run's cookie store out of the exchange even when the text is empty.
struct HttpRequestOptions {
    int method = kHttpGet;            // out of range acts as GET
    Text postText{};                  // {} lets callers use designated initializers under -Wextra
    Text* cookies = nullptr;          // in/out
    Text* returnedCookies = nullptr;  // out
    Text* extraHeaders = nullptr;     // in/out: the header block exactly as sent
    Text* returnedHeaders = nullptr;  // out
    bool noRedirect = false;
    Bytes* postBytes = nullptr;  // in/out
    Text proxy{};                // host:port; empty for a direct connection
    bool mergeCookies = true;
    bool completeHeaders = true;
    bool normaliseHeaders = true;
    Transfer* transfer = nullptr;  // progress, cancel and what happened
};

// The largest body HttpRequest collects. A catalogue of 800,000 chapters is about 50 MB; a
// page that goes on beyond this is not a page, and would otherwise take all memory.
inline constexpr std::int64_t kLargestPage = std::int64_t{256} << 20;

// One complete HTTP or HTTPS exchange; returns the response body, or what arrived of it
// when the exchange failed. A body larger than kLargestPage ends the exchange as soon as
// that is known, as TransferError::kTooLarge, and gives an empty result. Connections are
// kept for the run and reused, but nothing else passes from one call to the next except the
// run's cookie store.
Bytes HttpRequest(const Text& url, const HttpRequestOptions& options = {});

}  // namespace vantrel
