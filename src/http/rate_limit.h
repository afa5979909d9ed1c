#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <mutex>

namespace vantrel {

// A budget of bytes per second shared by consecutive transfers, so that a new transfer, or
// a retry, cannot start with a burst the way curl's per-transfer limit lets it. Bytes are
// paced: each piece waits for a slot of its own length, slots follow one another, and time
// spent idle is not saved up. Pieces are at most a twentieth of a second's worth, and the
// pace is held that much under the rate, so that any five seconds see at most five
// seconds' worth of bytes, however the pieces fall.
class RateLimit {
public:
    using Clock = std::chrono::steady_clock;
    static constexpr std::chrono::seconds kWindow{5};

    // A different rate starts afresh; 0 lifts the limit.
    void SetRate(std::int64_t bytesPerSecond);
    std::int64_t rate() const;

    // The most bytes to Take at once; pieces of a larger chunk are taken one by one.
    std::size_t LargestPiece() const;

    // Books bytes (at most LargestPiece()) against the budget and returns how long after now
    // they may be handed on; zero without a limit.
    Clock::duration Take(std::size_t bytes, Clock::time_point now);

private:
    mutable std::mutex mutex_;
    std::int64_t rate_ = 0;
    std::size_t largestPiece_ = 0;
    double nanosecondsPerByte_ = 0;
    Clock::time_point nextSlot_{};  // where the next piece's slot begins at the earliest
};

}  // namespace vantrel
