#include "http/curl_transfer.h"

#include <cstdint>
#include <utility>

#include "http/curl_error_kind.h"
#include "http/http_session.h"
#include "http/http_timeouts.h"
#include "http/response_head.h"
#include "http/stoppable_perform.h"

namespace vantrel {
namespace {

// Why a callback of ours ended the transfer.
enum class Abort { kNone, kCancelled, kRefused, kTooLarge };

struct TransferState {
    CURL* handle;
    const BodySink& sink;
    Transfer* transfer;
    std::int64_t largestBody;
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

size_t DeliverBody(char* data, size_t size, size_t count, void* userdata) {
    auto& state = *static_cast<TransferState*>(userdata);
    const size_t length = size * count;
    if (!WithinLimit(state, length)) return CURL_WRITEFUNC_ERROR;
    if (!state.headAnnounced && !AnnounceHead(state)) return CURL_WRITEFUNC_ERROR;
    if (!state.sink(std::string_view(data, length))) {
        state.abort = Abort::kRefused;
        return CURL_WRITEFUNC_ERROR;
    }
    state.bytes += static_cast<std::int64_t>(length);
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

void RecordOutcome(CURL* handle, const PerformOutcome& outcome, std::chrono::milliseconds stall,
                   const TransferState& state, const char* errorBuffer, TransferResult& result) {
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
}

}  // namespace

void PerformTransfer(CURL* handle, const BodySink& sink, Transfer* transfer,
                     std::int64_t largestBody) {
    if (!handle) {
        RecordFailure(transfer, TransferError::kOther, "libcurl could not create a handle");
        return;
    }
    const StopSignal* stop = transfer ? transfer->stop : nullptr;
    TransferState state{handle, sink, transfer, largestBody};
    char errorBuffer[CURL_ERROR_SIZE] = "";
    ApplySharedOptions(handle, state, errorBuffer);
    const std::chrono::milliseconds stall = CurrentHttpTimeouts().stall;
    const PerformOutcome outcome =
        PerformStoppable(HttpSession::Instance().multi(), handle, stop, stall);
    const bool completed = outcome.end == PerformOutcome::End::kDone && outcome.code == CURLE_OK;
    if (completed && !state.headAnnounced) AnnounceHead(state);
    if (transfer) RecordOutcome(handle, outcome, stall, state, errorBuffer, transfer->result);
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
