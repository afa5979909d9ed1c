#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "http/transfer.h"

namespace vantrel {

// The figures every progress display shows, in UTF-8, so that the window and the terminal
// count and round alike.

// "0 B", "1023 B", "1.5 KB", "12.0 MB": binary multiples, as download tools count them.
std::string FormatByteCount(std::int64_t bytes);
// Whole seconds, rounded up so that the count never shows 0:00 while bytes are missing:
// "0:07", "1:00:05"; "—" when unknown or beyond a hundred hours.
std::string FormatDuration(std::optional<double> seconds);

// When the transfer will be done at this speed; empty when its size or the speed is
// unknown.
std::optional<double> SecondsLeft(const TransferProgress& transfer,
                                  std::optional<double> bytesPerSecond);

}  // namespace vantrel
