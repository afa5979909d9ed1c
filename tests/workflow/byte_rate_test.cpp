/*
 * Tests ParseByteRate, which reads a transfer limit in bytes a second from text with an optional
 * K, M or G suffix in powers of 1024. It also tests FormatByteRate, which writes the shortest text
 * that parses back to the same value.
 */
#include "workflow/byte_rate.h"

#include <gtest/gtest.h>

#include <limits>
#include <optional>

namespace vantrel::test {
namespace {

// Suffixes work in either case and B is accepted. Surrounding spaces and leading zeros are
// allowed, and fractions round down. Signs, exponents, hex, T, KB, a space before the suffix, and
// a bare or trailing dot are all refused.
TEST(ByteRateTest, ReadsRatesAsCurlDoes) {
    const struct {
        const char* text;
        std::optional<std::int64_t> bytes;
    } cases[] = {
        {"0", 0},
        {"1000", 1000},
        {"500K", 500 * 1024},
        {"500k", 500 * 1024},
        {"1M", 1024 * 1024},
        {"2g", 2LL * 1024 * 1024 * 1024},
        {"1.5M", 1536 * 1024},
        {"0.5K", 512},
        {"1.1M", 1153433},  // 1153433.6 bytes, counted down
        {"1000B", 1000},
        {" 64K ", 64 * 1024},
        {"007", 7},
        {"8589934591G", 8589934591LL * 1024 * 1024 * 1024},
        {"0.0", 0},
        // Malformed.
        {"", std::nullopt},
        {"K", std::nullopt},
        {"-1", std::nullopt},
        {"+1", std::nullopt},
        {"1.", std::nullopt},
        {".5M", std::nullopt},
        {"1..5", std::nullopt},
        {"10KB", std::nullopt},
        {"10T", std::nullopt},
        {"1 M", std::nullopt},
        {"1e3", std::nullopt},
        {"0x10", std::nullopt},
        {"abc", std::nullopt},
        // Less than a byte a second would read as "no limit".
        {"0.1", std::nullopt},
        // Past 2^63 - 1.
        {"9223372036854775808", std::nullopt},
        {"8589934592G", std::nullopt},
        {"99999999999999999999", std::nullopt},
    };
    for (const auto& c : cases) EXPECT_EQ(ParseByteRate(c.text), c.bytes) << '"' << c.text << '"';
    EXPECT_EQ(ParseByteRate("9223372036854775807"), std::numeric_limits<std::int64_t>::max());
}

// 1536 is 1.5K and 1280 is 1.25K. 1048577 is no short fraction of 1M, so it stays in digits.
TEST(ByteRateTest, WritesTheShortestTextThatReadsBackTheSame) {
    const struct {
        std::int64_t bytes;
        const char* text;
    } cases[] = {
        {0, "0"},
        {1000, "1000"},
        {1023, "1023"},
        {1024, "1K"},
        {512 * 1024, "512K"},
        {1536, "1.5K"},
        {1280, "1.25K"},
        {1048576, "1M"},
        {1024 * 1024 + 1, "1048577"},
        {3LL * 1024 * 1024 * 1024, "3G"},
        {std::numeric_limits<std::int64_t>::max(), "9223372036854775807"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(FormatByteRate(c.bytes), c.text) << c.bytes;
        // Every written text must parse back to the exact byte count.
        EXPECT_EQ(ParseByteRate(FormatByteRate(c.bytes)), c.bytes) << c.bytes;
    }
}

}  // namespace
}  // namespace vantrel::test
