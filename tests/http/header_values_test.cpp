/*
 * Tests reading a Retry-After value as a pause from a given moment, and reading a Content-Range
 * value as the first byte of the range.
 */
#include "http/header_values.h"

#include <gtest/gtest.h>

#include <ctime>
#include <string>

namespace vantrel {
namespace {

using std::chrono::seconds;
using std::chrono::system_clock;

// Formats a time as an RFC 1123 date in UTC. gmtime_r fills a local struct rather than a shared
// one.
std::string HttpDate(std::time_t time) {
    std::tm utc{};
    gmtime_r(&time, &utc);
    char text[64];
    std::strftime(text, sizeof text, "%a, %d %b %Y %H:%M:%S GMT", &utc);
    return text;
}

TEST(HeaderValues, RetryAfterIsSecondsOrADate) {
    // A fixed now makes the date cases exact: a date 90 seconds ahead gives a 90-second pause.
    const std::time_t now = 1'700'000'000;
    const struct {
        std::string value;
        std::optional<seconds> pause;
    } cases[] = {
        {"120", seconds(120)},
        {" 7 ", seconds(7)},
        {"0", seconds(0)},
        {"99999999999999999999999", seconds(2'147'483'647)},  // capped, not wrapped
        {HttpDate(now + 90), seconds(90)},
        {HttpDate(now - 90), seconds(0)},  // a date already past asks for no pause
        {"Sunday, 06-Nov-94 08:49:37 GMT", seconds(0)},
        {"Sun Nov  6 08:49:37 1994", seconds(0)},
        {"-5", std::nullopt},
        {"1.5", std::nullopt},
        {"", std::nullopt},
        {"soon", std::nullopt},
    };
    // The two 1994 dates are in older HTTP date forms. Both are in the past, so they give a pause
    // of zero.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(ParseRetryAfter(c.value, system_clock::from_time_t(now)), c.pause);
    }
}

TEST(HeaderValues, RangeStartIsTheFirstByteOfAByteRange) {
    const struct {
        const char* value;
        std::optional<std::int64_t> start;
    } cases[] = {
        {"bytes 100-199/200", 100},
        {"Bytes 0-9/10", 0},
        {"bytes 5000000000-5000000009/*", 5'000'000'000},
        {"bytes */200", std::nullopt},
        {"items 1-2/3", std::nullopt},
        {"bytes -5-9/10", std::nullopt},
        {"", std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(ParseRangeStart(c.value), c.start);
    }
}

}  // namespace
}  // namespace vantrel
