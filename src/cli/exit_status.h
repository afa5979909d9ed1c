#pragma once

namespace vantrel {

inline constexpr int kExitSuccess = 0;
// The query failed, or a chapter of the range was not saved.
inline constexpr int kExitFailure = 1;
inline constexpr int kExitUsage = 2;

// What a shell reports for a program that a signal ended, so that scripts see a stopped
// run as one: 130 after SIGINT, 143 after SIGTERM.
constexpr int ExitStatusAfterSignal(int signalNumber) { return 128 + signalNumber; }

}  // namespace vantrel
