#include "http/rate_limit.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace vantrel {
namespace {

constexpr std::int64_t kPiecesPerSecond = 20;

}  // namespace

void RateLimit::SetRate(std::int64_t bytesPerSecond) {
    const std::lock_guard lock(mutex_);
    bytesPerSecond = std::max<std::int64_t>(bytesPerSecond, 0);
    if (bytesPerSecond == rate_) return;
    rate_ = bytesPerSecond;
    nextSlot_ = Clock::time_point();
    if (rate_ == 0) {
        largestPiece_ = std::numeric_limits<std::size_t>::max();
        nanosecondsPerByte_ = 0;
        return;
    }
    const std::int64_t piece = std::max<std::int64_t>(rate_ / kPiecesPerSecond, 1);
    largestPiece_ = static_cast<std::size_t>(piece);
    // A window can hold, besides the slots that fit in it, the piece whose slot began before
    // it: pacing at (window * rate - piece) / window keeps even that within the rate.
    const double window = static_cast<double>(kWindow.count());
    const double pace = (window * static_cast<double>(rate_) - static_cast<double>(piece)) / window;
    nanosecondsPerByte_ = 1e9 / pace;
}

std::int64_t RateLimit::rate() const {
    const std::lock_guard lock(mutex_);
    return rate_;
}

std::size_t RateLimit::LargestPiece() const {
    const std::lock_guard lock(mutex_);
    return rate_ == 0 ? std::numeric_limits<std::size_t>::max() : largestPiece_;
}

RateLimit::Clock::duration RateLimit::Take(std::size_t bytes, Clock::time_point now) {
    const std::lock_guard lock(mutex_);
    if (rate_ == 0) return Clock::duration::zero();
    const auto slot = std::chrono::nanoseconds(
        static_cast<std::int64_t>(std::ceil(static_cast<double>(bytes) * nanosecondsPerByte_)));
    nextSlot_ = std::max(nextSlot_, now) + slot;
    return nextSlot_ - now;
}

}  // namespace vantrel
