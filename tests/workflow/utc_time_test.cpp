/*
 * Checks that UtcTimeText writes a time point as ISO 8601 to the second, ending in Z, and that
 * IsUtcTimeText accepts only that exact form.
 */
#include "workflow/utc_time.h"

#include <gtest/gtest.h>

namespace vantrel {
namespace {

TEST(UtcTimeText, WritesIso8601InUtcAndKnowsItsOwnForm) {
    using std::chrono::seconds;
    using std::chrono::system_clock;
    EXPECT_EQ(UtcTimeText(system_clock::time_point()), "1970-01-01T00:00:00Z");
    const auto moment =
        system_clock::time_point(seconds(1714552200)) + std::chrono::milliseconds(999);
    // The extra 999 ms is dropped rather than rounded up.
    EXPECT_EQ(UtcTimeText(moment), "2024-05-01T08:30:00Z");
    EXPECT_TRUE(IsUtcTimeText(UtcTimeText(system_clock::now())));
    for (const char* text : {"", "2024-05-01T08:30:00", "2024-05-01 08:30:00Z",
                             "2024-05-01T08:30:00+08:00", "2024-5-01T08:30:00Z"}) {
        EXPECT_FALSE(IsUtcTimeText(text)) << text;
    }
}

}  // namespace
}  // namespace vantrel
