/*
 * Formats byte counts and durations for display and estimates how long a transfer has left at a
 * given speed.
 */
#include "workflow/progress_figures.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <iterator>

namespace vantrel {

std::string FormatByteCount(std::int64_t bytes) {
    static const char* const kUnits[] = {"KB", "MB", "GB", "TB"};
    // Below 1024 the count is exact, with no decimals.
    if (bytes < 1024) return std::to_string(bytes) + " B";
    double value = static_cast<double>(bytes) / 1024;
    std::size_t unit = 0;
    // 1023.96 KB would round to "1024.0 KB"; the next unit reads better.
    while (value >= 1023.95 && unit + 1 < std::size(kUnits)) {
        value /= 1024;
        ++unit;
    }
    // to_chars, unlike printf, writes a decimal point whatever the locale says.
    char digits[32];
    const auto end =
        std::to_chars(std::begin(digits), std::end(digits), value, std::chars_format::fixed, 1).ptr;
    return std::string(digits, end) + " " + kUnits[unit];
}

std::string FormatDuration(std::optional<double> seconds) {
    constexpr double kLongest = 100.0 * 3600;
    // NaN fails the >= 0 test and also shows the dash.
    if (!seconds || !(*seconds >= 0) || *seconds >= kLongest) return "—";
    // For example, 65.2 seconds becomes 66, shown "1:06"; 3725 seconds is shown "1:02:05".
    const auto whole = static_cast<long long>(std::ceil(*seconds));
    const long long hours = whole / 3600;
    const long long minutes = whole / 60 % 60;
    char text[32];
    if (hours > 0) {
        std::snprintf(text, sizeof text, "%lld:%02lld:%02lld", hours, minutes, whole % 60);
    } else {
        std::snprintf(text, sizeof text, "%lld:%02lld", minutes, whole % 60);
    }
    return text;
}

std::optional<double> SecondsLeft(const TransferProgress& transfer,
                                  std::optional<double> bytesPerSecond) {
    if (transfer.total < 0 || !bytesPerSecond || *bytesPerSecond <= 0) return std::nullopt;
    // A received count past the total gives zero, not a negative time.
    const std::int64_t missing = std::max<std::int64_t>(transfer.total - transfer.received, 0);
    return static_cast<double>(missing) / *bytesPerSecond;
}

}  // namespace vantrel
