/*
 * Formats a system-clock moment as UTC text to the second, and checks whether a text has exactly
 * that shape.
 */
#include "workflow/utc_time.h"

#include <time.h>

#include <cstdio>

namespace vantrel {

std::string UtcTimeText(std::chrono::system_clock::time_point moment) {
    const time_t seconds = std::chrono::system_clock::to_time_t(moment);
    struct tm utc {};
    ::gmtime_r(&seconds, &utc);
    // Every field is printed from an int, so 96 bytes is enough for snprintf never to truncate.
    char text[96];  // room for any int the fields could hold
    std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02dZ", utc.tm_year + 1900,
                  utc.tm_mon + 1, utc.tm_mday, utc.tm_hour, utc.tm_min, utc.tm_sec);
    return text;
}

bool IsUtcTimeText(std::string_view text) {
    static constexpr std::string_view kForm = "0000-00-00T00:00:00Z";
    if (text.size() != kForm.size()) return false;
    for (std::size_t i = 0; i < kForm.size(); ++i) {
        const bool digit = text[i] >= '0' && text[i] <= '9';
        // A '0' in kForm accepts any digit, and every other character must match exactly. Only the
        // shape is checked, so "2024-13-45T99:00:00Z" passes.
        if (kForm[i] == '0' ? !digit : text[i] != kForm[i]) return false;
    }
    return true;
}

}  // namespace vantrel
