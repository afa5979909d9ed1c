#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace vantrel {

// A transfer rate in bytes per second as curl's --limit-rate reads it: a whole or decimal
// number, then optionally K, M or G (either case; 1K = 1024 bytes) or B. "500K", "1.5M",
// "2g", "1000". A fraction counts down to whole bytes. Spaces around the text are ignored.
// Nothing when the text is malformed, negative, too large for 64 bits, or a non-zero rate
// that comes to less than one byte per second.
std::optional<std::int64_t> ParseByteRate(std::string_view text);

// The text ParseByteRate reads back as bytesPerSecond: the largest unit that holds it in at
// most two decimals ("500K", "1.5M"), else plain bytes ("1000"). bytesPerSecond >= 0.
std::string FormatByteRate(std::int64_t bytesPerSecond);

}  // namespace vantrel
