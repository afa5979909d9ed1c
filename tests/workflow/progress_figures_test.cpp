#include "workflow/progress_figures.h"

#include <gtest/gtest.h>

namespace vantrel {
namespace {

TEST(ProgressFigures, ByteCounts) {
    const struct {
        std::int64_t bytes;
        const char* text;
    } cases[] = {
        {0, "0 B"},
        {1023, "1023 B"},
        {1024, "1.0 KB"},
        {1536, "1.5 KB"},
        {1024 * 1024 - 1, "1.0 MB"},  // not "1024.0 KB"
        {10 * 1024 * 1024 + 300 * 1024, "10.3 MB"},
        {5LL << 30, "5.0 GB"},
        {3LL << 50, "3072.0 TB"},  // the largest unit goes on counting
    };
    for (const auto& c : cases) EXPECT_EQ(FormatByteCount(c.bytes), c.text) << c.bytes;
}

TEST(ProgressFigures, DurationsRoundUpAndSayDashWhenUnknown) {
    const struct {
        std::optional<double> seconds;
        const char* text;
    } cases[] = {
        {0.0, "0:00"},
        {0.2, "0:01"},
        {59.5, "1:00"},
        {61, "1:01"},
        {3599, "59:59"},
        {3600, "1:00:00"},
        {3600 * 25 + 65, "25:01:05"},
        {std::nullopt, "—"},
        {-1, "—"},
        {100.0 * 3600, "—"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(FormatDuration(c.seconds), c.text) << c.seconds.value_or(-99);
    }
}

TEST(ProgressFigures, TimeLeftNeedsTheSizeAndASpeed) {
    EXPECT_EQ(SecondsLeft({.received = 1000, .total = 5000}, 500.0), 8.0);
    EXPECT_EQ(SecondsLeft({.received = 6000, .total = 5000}, 500.0), 0.0);
    EXPECT_EQ(SecondsLeft({.received = 1000, .total = -1}, 500.0), std::nullopt);
    EXPECT_EQ(SecondsLeft({.received = 1000, .total = 5000}, std::nullopt), std::nullopt);
    EXPECT_EQ(SecondsLeft({.received = 1000, .total = 5000}, 0.0), std::nullopt);
}

}  // namespace
}  // namespace vantrel
