#include "http/stoppable_perform.h"

#include <algorithm>
#include <cstdint>

namespace vantrel {
namespace {

using Clock = std::chrono::steady_clock;
using std::chrono::milliseconds;

// curl_easy_perform waits at most this long too, so the progress callback keeps being called
// about once a second on a silent connection.
constexpr milliseconds kLongestWait{1'000};

// Attached for the run only: a handle left on the multi would be run again by the next
// transfer on it.
class MultiAttachment {
public:
    MultiAttachment(CURLM* multi, CURL* handle) : multi_(multi), handle_(handle) {
        code_ = curl_multi_add_handle(multi_, handle_);
    }
    ~MultiAttachment() {
        if (code_ == CURLM_OK) curl_multi_remove_handle(multi_, handle_);
    }
    MultiAttachment(const MultiAttachment&) = delete;
    MultiAttachment& operator=(const MultiAttachment&) = delete;

    CURLMcode code() const { return code_; }

private:
    CURLM* multi_;
    CURL* handle_;
    CURLMcode code_;
};

// Wakes the multi's wait from the thread that requests the stop.
class MultiWaker final : public StopSignal::Waker {
public:
    MultiWaker(CURLM* multi, const StopSignal* stop) : multi_(multi), stop_(stop) {
        if (stop_) stop_->Register(*this);
    }
    ~MultiWaker() {
        if (stop_) stop_->Unregister(*this);
    }
    MultiWaker(const MultiWaker&) = delete;
    MultiWaker& operator=(const MultiWaker&) = delete;

    void Wake() override { curl_multi_wakeup(multi_); }
    bool stopRequested() const { return stop_ && stop_->requested(); }

private:
    CURLM* multi_;
    const StopSignal* stop_;
};

// Measured here rather than with curl's low-speed limit, which averages over several
// seconds: a transfer is abandoned once no byte has moved, either way, for the whole stall
// time.
class StallWatch {
public:
    StallWatch(CURL* handle, milliseconds stall) : handle_(handle), stall_(stall) {}

    bool Stalled(Clock::time_point now) {
        const std::int64_t moved = BytesMoved();
        if (moved != moved_) {
            moved_ = moved;
            lastMoved_ = now;
        }
        return now - lastMoved_ >= stall_;
    }
    milliseconds TimeLeft(Clock::time_point now) const {
        return std::chrono::ceil<milliseconds>(lastMoved_ + stall_ - now);
    }

private:
    std::int64_t BytesMoved() const {
        curl_off_t down = 0, up = 0;
        long headers = 0;
        curl_easy_getinfo(handle_, CURLINFO_SIZE_DOWNLOAD_T, &down);
        curl_easy_getinfo(handle_, CURLINFO_SIZE_UPLOAD_T, &up);
        curl_easy_getinfo(handle_, CURLINFO_HEADER_SIZE, &headers);
        return down + up + headers;
    }

    CURL* handle_;
    milliseconds stall_;
    std::int64_t moved_ = 0;
    Clock::time_point lastMoved_ = Clock::now();
};

CURLcode ResultOf(CURLM* multi, CURL* handle) {
    int queued = 0;
    while (const CURLMsg* message = curl_multi_info_read(multi, &queued)) {
        if (message->msg == CURLMSG_DONE && message->easy_handle == handle) {
            return message->data.result;
        }
    }
    return CURLE_OK;
}

PerformOutcome MultiFailure(CURLMcode code) {
    return {.end = PerformOutcome::End::kFailed, .error = curl_multi_strerror(code)};
}

}  // namespace

PerformOutcome PerformStoppable(CURLM* multi, CURL* handle, const StopSignal* stop,
                                milliseconds stall) {
    const MultiAttachment attached(multi, handle);
    if (attached.code() != CURLM_OK) return MultiFailure(attached.code());
    const MultiWaker waker(multi, stop);
    StallWatch watch(handle, stall);
    for (;;) {
        if (waker.stopRequested()) return {.end = PerformOutcome::End::kStopped};
        int running = 0;
        if (const CURLMcode code = curl_multi_perform(multi, &running)) return MultiFailure(code);
        if (running == 0) return {.code = ResultOf(multi, handle)};
        const Clock::time_point now = Clock::now();
        if (watch.Stalled(now)) return {.end = PerformOutcome::End::kStalled};
        const milliseconds wait = std::clamp(watch.TimeLeft(now), milliseconds(1), kLongestWait);
        if (const CURLMcode code =
                curl_multi_poll(multi, nullptr, 0, static_cast<int>(wait.count()), nullptr)) {
            return MultiFailure(code);
        }
    }
}

}  // namespace vantrel
