#include "http/curl_transfer.h"

#include <algorithm>
#include <cstdint>
#include <thread>
#include <utility>

#include "http/curl_error_kind.h"
#include "http/http_session.h"
#include "http/http_timeouts.h"
#include "http/network_options.h"
#include "http/proxy_address.h"
#include "http/proxy_choice.h"
#include "http/rate_limit.h"
#include "http/response_head.h"
#include "http/stoppable_perform.h"

namespace vantrel {
namespace {

// Why a callback of ours ended the transfer.
enum class Abort { kNone, kCancelled, kRefused, kTooLarge };

// A limited transfer reads no more at a time than the limiter lets through at once, down to
// curl's smallest buffer, so that progress keeps moving while it waits.
constexpr long kSmallestReadSize = 1024;
constexpr long kLimitedReadSize = 64 * 1024;

struct TransferState {
    CURL* handle;
    const BodySink& sink;
    Transfer* transfer;
    std::int64_t largestBody;
    RateLimit* limit = nullptr;
    std::int64_t bytes = 0;
    bool headAnnounced = false;
    Abort abort = Abort::kNone;
};

// Shows the caller the head of the response whose body follows; false when the caller
// refuses it. curl writes no body for an interim 1xx answer or a redirect it follows, so the
// first body byte, or the end of a response without one, marks the head that counts.
bool AnnounceHead(TransferState& state) {
    state.headAnnounced = true;
    if (!state.transfer || !state.transfer->onResponse) return true;
    if (state.transfer->onResponse(ReadResponseHead(state.handle))) return true;
    state.abort = Abort::kRefused;
    return false;
}

// Checked before the bytes go anywhere, so that memory stays bounded; a body that announces
// too many is not waited for.
bool WithinLimit(TransferState& state, size_t length) {
    curl_off_t announced = -1;
    if (state.bytes == 0) {
        curl_easy_getinfo(state.handle, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &announced);
    }
    if (announced <= state.largestBody &&
        static_cast<std::int64_t>(length) <= state.largestBody - state.bytes) {
        return true;
    }
    state.abort = Abort::kTooLarge;
    return false;
}

bool HandOn(TransferState& state, std::string_view bytes) {
    if (!state.sink(bytes)) {
        state.abort = Abort::kRefused;
        return false;
    }
    state.bytes += static_cast<std::int64_t>(bytes.size());
    return true;
}

// The stop signal wakes the wait at once; false when it did.
bool WaitForSlot(const TransferState& state, RateLimit::Clock::duration wait) {
    if (wait <= RateLimit::Clock::duration::zero()) return true;
    const StopSignal* stop = state.transfer ? state.transfer->stop : nullptr;
    if (!stop) {
        std::this_thread::sleep_for(wait);
        return true;
    }
    // Rounded up: a piece handed on before its slot ends would let the run go over its rate.
    return stop->SleepFor(std::chrono::ceil<std::chrono::milliseconds>(wait));
}

// Holds each piece back until the run's budget has room for it.
bool HandOnPaced(TransferState& state, std::string_view bytes) {
    while (!bytes.empty()) {
        const std::string_view piece = bytes.substr(0, state.limit->LargestPiece());
        if (!WaitForSlot(state, state.limit->Take(piece.size(), RateLimit::Clock::now()))) {
            state.abort = Abort::kCancelled;
            return false;
        }
        if (!HandOn(state, piece)) return false;
        bytes.remove_prefix(piece.size());
    }
    return true;
}

size_t DeliverBody(char* data, size_t size, size_t count, void* userdata) {
    auto& state = *static_cast<TransferState*>(userdata);
    const size_t length = size * count;
    if (!WithinLimit(state, length)) return CURL_WRITEFUNC_ERROR;
    if (!state.headAnnounced && !AnnounceHead(state)) return CURL_WRITEFUNC_ERROR;
    const std::string_view bytes(data, length);
    if (!(state.limit ? HandOnPaced(state, bytes) : HandOn(state, bytes))) {
        return CURL_WRITEFUNC_ERROR;
    }
    return length;
}

int ReportProgress(void* userdata, curl_off_t downloadTotal, curl_off_t, curl_off_t, curl_off_t) {
    auto& state = *static_cast<TransferState*>(userdata);
    if (!state.transfer || !state.transfer->onProgress) return 0;
    const TransferProgress progress{state.bytes, downloadTotal > 0 ? downloadTotal : -1};
    if (state.transfer->onProgress(progress)) return 0;
    state.abort = Abort::kCancelled;
    return 1;
}

void ApplySharedOptions(CURL* handle, TransferState& state, char* errorBuffer) {
    // Signals are process-wide: a transfer on one thread must not touch another's handlers.
    curl_easy_setopt(handle, CURLOPT_NOSIGNAL, 1L);
    // A stop during a slow name lookup leaves the lookup's thread to end on its own rather
    // than waiting for it.
    curl_easy_setopt(handle, CURLOPT_QUICK_EXIT, 1L);
    curl_easy_setopt(handle, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(handle, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(handle, CURLOPT_MAXREDIRS, kMaxRedirects);
    curl_easy_setopt(handle, CURLOPT_CONNECTTIMEOUT_MS,
                     static_cast<long>(CurrentHttpTimeouts().connect.count()));
    curl_easy_setopt(handle, CURLOPT_WRITEFUNCTION, DeliverBody);
    curl_easy_setopt(handle, CURLOPT_WRITEDATA, &state);
    curl_easy_setopt(handle, CURLOPT_XFERINFOFUNCTION, ReportProgress);
    curl_easy_setopt(handle, CURLOPT_XFERINFODATA, &state);
    curl_easy_setopt(handle, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(handle, CURLOPT_ERRORBUFFER, errorBuffer);
}

TransferError KindOf(const PerformOutcome& outcome, Abort abort, const char* errorBuffer) {
    switch (outcome.end) {
        case PerformOutcome::End::kStopped:
            return TransferError::kCancelled;
        case PerformOutcome::End::kStalled:
            return TransferError::kStalled;
        case PerformOutcome::End::kFailed:
            return TransferError::kOther;
        case PerformOutcome::End::kDone:
            break;
    }
    switch (abort) {
        case Abort::kCancelled:
            return TransferError::kCancelled;
        case Abort::kRefused:
            return TransferError::kRefused;
        case Abort::kTooLarge:
            return TransferError::kTooLarge;
        case Abort::kNone:
            break;
    }
    return KindOfCurlError(outcome.code, errorBuffer);
}

std::string ErrorText(TransferError kind, const PerformOutcome& outcome, const TransferState& state,
                      std::chrono::milliseconds stall, const char* errorBuffer) {
    switch (kind) {
        case TransferError::kTooLarge:
            return "The body is larger than " + std::to_string(state.largestBody) + " bytes";
        case TransferError::kRefused:
            return "The caller refused the response";
        case TransferError::kStalled:
            return "No data received for " + std::to_string(stall.count()) + " ms";
        default:
            break;
    }
    if (outcome.end == PerformOutcome::End::kFailed) return outcome.error;
    return *errorBuffer ? errorBuffer : curl_easy_strerror(outcome.code);
}

// A CONNECT that an http proxy left unanswered: the tunnel never opened and nothing was sent
// through it. A SOCKS handshake that fails is CURLE_PROXY already.
bool TunnelUnanswered(CURL* handle, const std::string& proxy, TransferError kind,
                      long connectCode) {
    if (connectCode != 0 || proxy.starts_with("socks") || proxy.starts_with("SOCKS")) return false;
    if (kind != TransferError::kReset && kind != TransferError::kStalled &&
        kind != TransferError::kConnectTimeout) {
        return false;
    }
    curl_off_t pretransfer = 0;
    curl_easy_getinfo(handle, CURLINFO_PRETRANSFER_TIME_T, &pretransfer);
    return pretransfer == 0;
}

// With a proxy in the way, a connection that could not be made is one to the proxy, and a
// tunnel the proxy would not open, or a demand for its credentials, is the proxy's refusal.
// The proxy's answer to CONNECT is no answer of the server's.
void BlameProxy(CURL* handle, const std::string& proxy, TransferResult& result) {
    long connectCode = 0;
    curl_easy_getinfo(handle, CURLINFO_HTTP_CONNECTCODE, &connectCode);
    const bool tunnelRefused = connectCode != 0 && (connectCode < 200 || connectCode > 299);
    curl_off_t connectTime = 0;
    curl_easy_getinfo(handle, CURLINFO_CONNECT_TIME_T, &connectTime);
    const bool unreachable = result.kind == TransferError::kConnect ||
                             (result.kind == TransferError::kConnectTimeout && connectTime == 0) ||
                             TunnelUnanswered(handle, proxy, result.kind, connectCode);
    if (tunnelRefused) {
        result.status = 0;
        if (result.error.empty()) result.error = "The proxy would not open a tunnel";
        result.error += " (HTTP " + std::to_string(connectCode) + " to CONNECT)";
    } else if (result.status == 407 && result.error.empty()) {
        result.error = "The proxy asks for credentials (HTTP 407)";
    } else if (!unreachable) {
        return;
    }
    result.kind = TransferError::kProxy;
}

void RecordOutcome(CURL* handle, const PerformOutcome& outcome, std::chrono::milliseconds stall,
                   const TransferState& state, const char* errorBuffer, const std::string& proxy,
                   TransferResult& result) {
    result = TransferResult();
    result.kind = KindOf(outcome, state.abort, errorBuffer);
    // A cancel is the caller's own doing: its kind says all there is to say.
    if (!result.completed() && !result.cancelled()) {
        result.error = ErrorText(result.kind, outcome, state, stall, errorBuffer);
    }
    result.bytes = state.bytes;
    const ResponseHead head = ReadResponseHead(handle);
    result.status = head.status;
    result.contentType = head.contentType;
    result.retryAfter = ReadRetryAfter(handle);
    if (!proxy.empty()) {
        result.proxy = ProxyHostPort(proxy);
        if (!result.cancelled()) BlameProxy(handle, proxy, result);
    }
}

// The proxy the options choose for url, handed to curl; empty for a direct connection. Set
// either way, so that curl never reads the environment itself: the options have read it.
std::string ApplyProxy(CURL* handle, const NetworkOptions& network, const Text& url) {
    std::string proxy = ChooseProxy(network, url.view());
    curl_easy_setopt(handle, CURLOPT_PROXY, proxy.c_str());
    curl_easy_setopt(handle, CURLOPT_NOPROXY, "");
    return proxy;
}

RateLimit* ApplyRateLimit(CURL* handle, const NetworkOptions& network) {
    if (network.maxBytesPerSecond <= 0) return nullptr;
    RateLimit& limit = HttpSession::Instance().mediaRateLimit(network.maxBytesPerSecond);
    const long readSize = static_cast<long>(
        std::clamp<std::size_t>(limit.LargestPiece(), kSmallestReadSize, kLimitedReadSize));
    curl_easy_setopt(handle, CURLOPT_BUFFERSIZE, readSize);
    return &limit;
}

}  // namespace

void PerformTransfer(CURL* handle, const Text& url, const BodySink& sink, Transfer* transfer,
                     Traffic traffic, std::int64_t largestBody) {
    if (!handle) {
        RecordFailure(transfer, TransferError::kOther, "libcurl could not create a handle");
        return;
    }
    const StopSignal* stop = transfer ? transfer->stop : nullptr;
    TransferState state{handle, sink, transfer, largestBody};
    char errorBuffer[CURL_ERROR_SIZE] = "";
    ApplySharedOptions(handle, state, errorBuffer);
    std::string proxy;
    if (const NetworkOptions* network = transfer ? transfer->network : nullptr) {
        proxy = ApplyProxy(handle, *network, url);
        if (traffic == Traffic::kMedia) state.limit = ApplyRateLimit(handle, *network);
    }
    const std::chrono::milliseconds stall = CurrentHttpTimeouts().stall;
    const PerformOutcome outcome =
        PerformStoppable(HttpSession::Instance().multi(), handle, stop, stall);
    const bool completed = outcome.end == PerformOutcome::End::kDone && outcome.code == CURLE_OK;
    if (completed && !state.headAnnounced) AnnounceHead(state);
    if (transfer) {
        RecordOutcome(handle, outcome, stall, state, errorBuffer, proxy, transfer->result);
    }
    // The buffer and the state die with this frame; the handle lives on for the run.
    curl_easy_setopt(handle, CURLOPT_ERRORBUFFER, nullptr);
}

void RecordFailure(Transfer* transfer, TransferError kind, std::string error) {
    if (!transfer) return;
    transfer->result = TransferResult();
    transfer->result.kind = kind;
    transfer->result.error = std::move(error);
}

}  // namespace vantrel
