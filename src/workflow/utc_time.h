#pragma once

#include <chrono>
#include <string>
#include <string_view>

namespace vantrel {

// A moment as ISO 8601 in UTC to the second, "2024-05-01T08:30:00Z", as the download record
// keeps it.
std::string UtcTimeText(std::chrono::system_clock::time_point moment);

// Whether text has the form UtcTimeText writes.
bool IsUtcTimeText(std::string_view text);

}  // namespace vantrel
