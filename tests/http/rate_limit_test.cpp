#include "http/rate_limit.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <vector>

namespace vantrel {
namespace {

using namespace std::chrono_literals;
using Clock = RateLimit::Clock;

struct Delivery {
    Clock::time_point at;
    std::size_t bytes;
};

// Passes `total` bytes through the limiter in chunks of `chunk`, as a transfer does: a chunk
// arrives `arrivalGap` after the last one was handed on, is taken piece by piece, and each
// piece is handed on once its wait is over. Time is the test's: nothing sleeps.
std::vector<Delivery> Pace(RateLimit& limit, Clock::time_point& now, std::int64_t total,
                           std::size_t chunk, Clock::duration arrivalGap = {}) {
    std::vector<Delivery> deliveries;
    while (total > 0) {
        now += arrivalGap;
        std::size_t left = std::min<std::size_t>(chunk, static_cast<std::size_t>(total));
        total -= static_cast<std::int64_t>(left);
        while (left > 0) {
            const std::size_t piece = std::min(left, limit.LargestPiece());
            now += limit.Take(piece, now);
            deliveries.push_back({now, piece});
            left -= piece;
        }
    }
    return deliveries;
}

// The most bytes handed on within any span of `window`, over every window that starts at a
// delivery (the worst windows do).
std::int64_t MostInAnyWindow(const std::vector<Delivery>& deliveries, Clock::duration window) {
    std::int64_t most = 0;
    for (size_t first = 0; first < deliveries.size(); ++first) {
        std::int64_t sum = 0;
        for (size_t i = first; i < deliveries.size(); ++i) {
            if (deliveries[i].at - deliveries[first].at > window) break;
            sum += static_cast<std::int64_t>(deliveries[i].bytes);
        }
        most = std::max(most, sum);
    }
    return most;
}

double Seconds(Clock::duration duration) { return std::chrono::duration<double>(duration).count(); }

TEST(RateLimit, NoFiveSecondsEverSeeMoreThanFiveSecondsWorth) {
    const struct {
        std::int64_t rate;
        std::size_t chunk;
        std::int64_t total;
    } cases[] = {
        {1 << 20, 64 * 1024, 20 << 20},  // 1 MiB/s in curl's media reads
        {1 << 20, 1, 64 * 1024},         // one byte at a time
        {1000, 16 * 1024, 30'000},       // a chunk is many pieces
        {7, 1024, 100},                  // slower than a piece a second
        {1, 10, 12},                     // one byte a second
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.rate);
        RateLimit limit;
        limit.SetRate(c.rate);
        Clock::time_point now{1h};
        const Clock::time_point start = now;
        const std::vector<Delivery> deliveries = Pace(limit, now, c.total, c.chunk);
        EXPECT_LE(MostInAnyWindow(deliveries, RateLimit::kWindow), 5 * c.rate);
        // Held under the rate by no more than a piece in five seconds.
        const double atTheRate = static_cast<double>(c.total) / static_cast<double>(c.rate);
        const double pace =
            static_cast<double>(c.rate) - static_cast<double>(limit.LargestPiece()) / 5.0;
        EXPECT_GE(Seconds(now - start), atTheRate * 0.98);
        EXPECT_LE(Seconds(now - start), static_cast<double>(c.total) / pace * 1.001 + 0.001);
    }
}

TEST(RateLimit, ConsecutiveTransfersShareTheBudgetAndIdleTimeIsNotSaved) {
    RateLimit limit;
    limit.SetRate(1000);
    Clock::time_point now{1h};
    std::vector<Delivery> deliveries = Pace(limit, now, 3000, 500);
    // A retry starting at once cannot begin with a burst: its first piece waits its slot.
    const Clock::time_point retryStart = now;
    const std::vector<Delivery> retry = Pace(limit, now, 3000, 500);
    EXPECT_GE(retry.front().at - retryStart, 50ms);
    deliveries.insert(deliveries.end(), retry.begin(), retry.end());
    // Ten idle seconds buy no burst either.
    now += 10s;
    const Clock::time_point resumed = now;
    const std::vector<Delivery> later = Pace(limit, now, 1000, 1000);
    EXPECT_GE(later.front().at - resumed, 50ms);
    EXPECT_GE(now - resumed, 1s);
    deliveries.insert(deliveries.end(), later.begin(), later.end());
    EXPECT_LE(MostInAnyWindow(deliveries, RateLimit::kWindow), 5000);
}

TEST(RateLimit, APieceLateInArrivingWaitsNoLongerThanItsOwnSlot) {
    RateLimit limit;
    limit.SetRate(1000);  // pieces of 50 bytes
    ASSERT_EQ(limit.LargestPiece(), 50u);
    const Clock::time_point start{1h};
    const Clock::duration first = limit.Take(50, start);
    EXPECT_GT(first, 50ms);
    EXPECT_LT(first, 51ms);
    // Arriving long after its predecessor's slot ended, a piece waits only for its own.
    EXPECT_EQ(limit.Take(50, start + 2s), first);
    // Arriving early, it waits for the previous slot too.
    EXPECT_EQ(limit.Take(50, start + 2s), 2 * first);
}

TEST(RateLimit, ZeroIsNoLimitAndANewRateStartsAfresh) {
    RateLimit limit;
    const Clock::time_point now{1h};
    EXPECT_EQ(limit.Take(1 << 30, now), Clock::duration::zero());
    limit.SetRate(100);
    for (int i = 0; i < 100; ++i) limit.Take(limit.LargestPiece(), now);  // 5 s booked
    limit.SetRate(100);  // the same rate keeps what is booked
    EXPECT_GT(limit.Take(1, now), 5s);
    limit.SetRate(200);
    EXPECT_LT(limit.Take(10, now), 100ms);
    limit.SetRate(0);
    EXPECT_EQ(limit.Take(1 << 30, now), Clock::duration::zero());
}

}  // namespace
}  // namespace vantrel
