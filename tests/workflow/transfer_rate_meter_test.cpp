/*
 * Drives TransferRateMeter with a clock the fixture moves by hand. The tests check that it gives
 * no speed until enough time has passed and reads a steady pace right however it is sampled. They
 * also check that it moves toward a new pace gradually and forgets both speed and elapsed time on
 * Restart.
 */
#include "workflow/transfer_rate_meter.h"

#include <gtest/gtest.h>

namespace vantrel::test {
namespace {

using namespace std::chrono_literals;

class TransferRateMeterTest : public testing::Test {
protected:
    TransferRateMeterTest() { meter_.Restart(0, now_); }

    // Moves the clock on by step and samples what has arrived by then.
    void After(std::chrono::milliseconds step, std::int64_t bytesSoFar) {
        now_ += step;
        meter_.Sample(bytesSoFar, now_);
    }

    TransferRateMeter meter_;
    TransferRateMeter::Clock::time_point now_{};
};

TEST_F(TransferRateMeterTest, KnowsNoSpeedUntilAnIntervalHasPassed) {
    After(100ms, 50'000);
    After(300ms, 120'000);
    EXPECT_EQ(meter_.bytesPerSecond(), std::nullopt);
    After(100ms, 150'000);
    ASSERT_TRUE(meter_.bytesPerSecond());
    // At half a second, 150,000 bytes over 0.5 s gives 300,000 per second, where at 400 ms there
    // was still no figure.
    EXPECT_DOUBLE_EQ(*meter_.bytesPerSecond(), 300'000.0);
}

TEST_F(TransferRateMeterTest, ASteadyPaceReadsAsItIsHoweverOftenItIsSampled) {
    std::int64_t bytes = 0;
    // 700 bytes every 7 ms and 90,000 every 900 ms are both 100,000 bytes per second.
    for (int i = 0; i < 200; ++i) After(7ms, bytes += 700);  // 100 KB/s, sampled unevenly
    for (int i = 0; i < 5; ++i) After(900ms, bytes += 90'000);
    ASSERT_TRUE(meter_.bytesPerSecond());
    EXPECT_NEAR(*meter_.bytesPerSecond(), 100'000.0, 1.0);
}

TEST_F(TransferRateMeterTest, FollowsAChangeOfPaceSmoothly) {
    std::int64_t bytes = 0;
    for (int i = 0; i < 10; ++i) After(500ms, bytes += 50'000);  // 100 KB/s
    After(500ms, bytes += 500'000);                              // one burst at 1 MB/s
    const double afterBurst = meter_.bytesPerSecond().value();
    EXPECT_GT(afterBurst, 100'000.0);
    // The burst runs at 1,000,000 bytes per second, yet the figure must stay under 400,000.
    EXPECT_LT(afterBurst, 400'000.0) << "one burst swung the figure";

    for (int i = 0; i < 20; ++i) After(500ms, bytes += 500'000);  // the pace stays high
    EXPECT_NEAR(meter_.bytesPerSecond().value(), 1'000'000.0, 20'000.0);
}

TEST_F(TransferRateMeterTest, RestartForgetsTheSpeedAndTheTimeBefore) {
    After(500ms, 50'000);
    ASSERT_TRUE(meter_.bytesPerSecond());
    now_ += 10s;  // say, behind a message box
    meter_.Restart(50'000, now_);
    EXPECT_EQ(meter_.bytesPerSecond(), std::nullopt);
    After(500ms, 100'000);
    // Exactly 100,000, from 50,000 new bytes over 0.5 s, with nothing from the ten-second gap or
    // the old figure.
    EXPECT_DOUBLE_EQ(meter_.bytesPerSecond().value(), 100'000.0);
}

}  // namespace
}  // namespace vantrel::test
