#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <string_view>

namespace vantrel {

// The pause a Retry-After value asks for, counted from now: a number of seconds, or an HTTP
// date (one already past asks for no pause). Nothing for a value that is neither.
std::optional<std::chrono::seconds> ParseRetryAfter(std::string_view value,
                                                    std::chrono::system_clock::time_point now);

// The first byte a Content-Range value says the body starts at ("bytes 100-199/200" gives
// 100). Nothing for any other form, such as the "bytes */200" of a range not satisfiable.
std::optional<std::int64_t> ParseRangeStart(std::string_view value);

}  // namespace vantrel
