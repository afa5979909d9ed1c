#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

namespace vantrel {

class StopSignal;
struct NetworkOptions;

struct TransferProgress {
    std::int64_t received = 0;  // body bytes so far
    std::int64_t total = -1;    // as announced by the server; -1 when not announced
};

// Called as bytes arrive (and now and then while none do). Returning false aborts the
// transfer at once.
using ProgressCallback = std::function<bool(const TransferProgress&)>;

// The head of the response whose body follows, after any redirects.
struct ResponseHead {
    long status = 0;
    std::int64_t contentLength = -1;         // -1 when not announced
    std::optional<std::int64_t> rangeStart;  // the first byte a 206 carries (Content-Range)
    std::string contentType;
    // What the server says identifies this version of the resource, when it says so.
    std::string etag;
    std::string lastModified;
};

// Called once the head of the response that carries the body is in, before its first body
// byte: never for an interim 1xx answer or a redirect that is followed. Returning false
// aborts the transfer.
using ResponseCallback = std::function<bool(const ResponseHead&)>;

// Why an exchange ended before it completed, as far as a caller needs to tell cases apart:
// to decide whether trying again may help, and to tell the user in words of their own.
enum class TransferError {
    kNone,            // completed; the status may still say the server refused
    kCancelled,       // the caller stopped it (progress callback or stop signal)
    kBadAddress,      // the address names no usable host or scheme
    kResolve,         // the host name could not be resolved
    kConnect,         // the connection was refused or the host cannot be reached
    kConnectTimeout,  // no connection within the connect time-out
    kStalled,         // nothing arrived for the stall time
    kTls,             // the secure connection could not be set up
    kProxy,           // the proxy could not be reached, or would not pass the exchange on
    kReset,           // the server reset or closed the connection before answering whole
    kCutShort,        // the body ended before it was whole
    kTooLarge,        // a page larger than any page may be
    kRefused,         // the caller's sink or response callback refused the body
    kOther,
};

// A status with which the server would not give what was asked: anything but 2xx. Status 0
// means no answer came, which is no refusal.
constexpr bool IsRefusal(long status) { return status != 0 && (status < 200 || status > 299); }

// What happened during one exchange, for callers that want more than the body.
struct TransferResult {
    TransferError kind = TransferError::kNone;
    std::string error;       // curl's own words on why it did not complete; empty when it did
    long status = 0;         // HTTP status of the last response; 0 when none arrived
    std::int64_t bytes = 0;  // body bytes received
    std::string contentType;
    // The last response's Retry-After, as a delay from when it arrived.
    std::optional<std::chrono::seconds> retryAfter;
    std::string proxy;  // host[:port] of the proxy the exchange went through; empty when direct

    bool completed() const { return kind == TransferError::kNone; }
    bool cancelled() const { return kind == TransferError::kCancelled; }
};

// Passed by a caller that wants progress, cancel or the result; every field is optional.
struct Transfer {
    ProgressCallback onProgress;
    ResponseCallback onResponse;
    // Ends the exchange at once when requested, from any thread.
    const StopSignal* stop = nullptr;
    const NetworkOptions* network = nullptr;  // proxy and speed limit; none: direct, unlimited
    TransferResult result;
};

}  // namespace vantrel
