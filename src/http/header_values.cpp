#include "http/header_values.h"

#include <curl/curl.h>

#include <algorithm>
#include <cctype>
#include <charconv>
#include <limits>
#include <string>

namespace vantrel {
namespace {

using std::chrono::seconds;

std::string_view Trimmed(std::string_view value) {
    const auto first = value.find_first_not_of(" \t");
    if (first == std::string_view::npos) return {};
    return value.substr(first, value.find_last_not_of(" \t") - first + 1);
}

bool StartsWithIgnoringCase(std::string_view text, std::string_view lowerCasePrefix) {
    return text.size() >= lowerCasePrefix.size() &&
           std::ranges::equal(text.substr(0, lowerCasePrefix.size()), lowerCasePrefix,
                              [](char a, char b) { return std::tolower(a) == b; });
}

// The whole text as a number of digits only, no sign; a number too large for 64 bits is
// still a number, and comes back as the largest one.
std::optional<std::int64_t> Digits(std::string_view text) {
    if (text.empty() || !std::ranges::all_of(text, [](char c) { return c >= '0' && c <= '9'; })) {
        return std::nullopt;
    }
    std::int64_t number = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    if (error == std::errc::result_out_of_range) return std::numeric_limits<std::int64_t>::max();
    return number;
}

// Far beyond any pause anyone waits for, and small enough to add to a clock's time.
constexpr std::int64_t kLongestPause = std::numeric_limits<std::int32_t>::max();

}  // namespace

std::optional<seconds> ParseRetryAfter(std::string_view value,
                                       std::chrono::system_clock::time_point now) {
    const std::string_view text = Trimmed(value);
    if (const auto delay = Digits(text)) return seconds(std::min(*delay, kLongestPause));
    const time_t date = curl_getdate(std::string(text).c_str(), nullptr);
    if (date == -1) return std::nullopt;
    const auto left =
        std::chrono::ceil<seconds>(std::chrono::system_clock::from_time_t(date) - now);
    return std::clamp(left, seconds(0), seconds(kLongestPause));
}

std::optional<std::int64_t> ParseRangeStart(std::string_view value) {
    std::string_view text = Trimmed(value);
    constexpr std::string_view kUnit = "bytes ";  // units are named without regard to case
    if (!StartsWithIgnoringCase(text, kUnit)) return std::nullopt;
    text = Trimmed(text.substr(kUnit.size()));
    const auto dash = text.find('-');
    if (dash == std::string_view::npos) return std::nullopt;
    return Digits(text.substr(0, dash));
}

}  // namespace vantrel
