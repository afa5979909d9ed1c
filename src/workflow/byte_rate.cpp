/*
 * Converts between a transfer rate written as text and a count of bytes per second. ParseByteRate
 * trims the text and takes one trailing unit letter. It then adds the whole part times the unit to
 * the fraction times the unit, in 128-bit integers checked against the 64-bit limit.
 * FormatByteRate tries the units from largest to smallest and keeps the first that divides the
 * rate in hundredths exactly.
 */
#include "workflow/byte_rate.h"

#include <array>
#include <limits>

namespace vantrel {

namespace {

constexpr std::int64_t kKibi = 1024;

std::optional<std::int64_t> UnitBytes(char unit) {
    switch (unit) {
        case 'b':
        case 'B':
            return 1;
        case 'k':
        case 'K':
            return kKibi;
        case 'm':
        case 'M':
            return kKibi * kKibi;
        case 'g':
        case 'G':
            return kKibi * kKibi * kKibi;
        default:
            return std::nullopt;
    }
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

std::string_view Trimmed(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
    return text;
}

}  // namespace

std::optional<std::int64_t> ParseByteRate(std::string_view text) {
    text = Trimmed(text);
    std::int64_t unit = 1;
    // A last character that is not a digit must be a unit letter, so "1." and "5x" fail here; a
    // dot is not one.
    if (!text.empty() && !IsDigit(text.back())) {
        const auto named = UnitBytes(text.back());
        if (!named) return std::nullopt;
        unit = *named;
        text.remove_suffix(1);
    }
    const std::size_t point = text.find('.');
    const std::string_view whole = text.substr(0, point);
    const std::string_view fraction =
        point == std::string_view::npos ? std::string_view() : text.substr(point + 1);
    // Refuses an empty text, ".5" and "5."; a sign or a second dot fails later as a non-digit.
    if (whole.empty() || (point != std::string_view::npos && fraction.empty())) return std::nullopt;

    // Exact arithmetic: 1.1M is 1153433 bytes however many digits the fraction has.
    constexpr auto kMax = std::numeric_limits<std::int64_t>::max();
    __int128 value = 0;
    for (const char c : whole) {
        if (!IsDigit(c)) return std::nullopt;
        value = value * 10 + (c - '0');
        if (value * unit > kMax) return std::nullopt;
    }
    value *= unit;
    __int128 numerator = 0;
    __int128 denominator = 1;
    bool fractionIsZero = true;
    for (const char c : fraction) {
        if (!IsDigit(c)) return std::nullopt;
        // Digits past the eighteenth cannot change a count of whole bytes below 2^63.
        if (denominator < static_cast<__int128>(1'000'000'000'000'000'000)) {
            numerator = numerator * 10 + (c - '0');
            denominator *= 10;
        }
        fractionIsZero = fractionIsZero && c == '0';
    }
    // Truncates: for "1.1M" this adds 1 * 1048576 / 10 = 104857 to 1048576.
    value += numerator * unit / denominator;
    if (value > kMax) return std::nullopt;
    // "0.1" comes to no bytes and is refused; "0" and "0.0" give zero.
    if (value == 0 && !fractionIsZero) return std::nullopt;
    return static_cast<std::int64_t>(value);
}

std::string FormatByteRate(std::int64_t bytesPerSecond) {
    constexpr std::array<std::pair<char, std::int64_t>, 3> kUnits = {
        {{'G', kKibi * kKibi * kKibi}, {'M', kKibi * kKibi}, {'K', kKibi}}};
    for (const auto& [suffix, unit] : kUnits) {
        if (bytesPerSecond < unit) continue;
        const __int128 hundredths = static_cast<__int128>(bytesPerSecond) * 100;
        // 1025 bytes is 102500 hundredths, which 1024 does not divide, so no unit fits and it
        // prints as "1025"; 1536 gives 150 and "1.5K".
        if (hundredths % unit != 0) continue;
        const auto scaled = static_cast<std::int64_t>(hundredths / unit);
        std::string text = std::to_string(scaled / 100);
        // A second decimal appears only when it is non-zero: 150 hundredths print ".5", 125 print
        // ".25".
        if (const int cents = static_cast<int>(scaled % 100); cents != 0) {
            text += '.';
            text += static_cast<char>('0' + cents / 10);
            if (cents % 10 != 0) text += static_cast<char>('0' + cents % 10);
        }
        return text + suffix;
    }
    return std::to_string(bytesPerSecond);
}

}  // namespace vantrel
