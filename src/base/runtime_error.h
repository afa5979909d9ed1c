#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace vantrel {

// The fatal-error path of the whole process. It sits below every other layer and so speaks
// UTF-8: reporting that memory ran out must not depend on a code-page converter that may
// itself need memory.

// Shows the full report (UTF-8) to the user. Without a window it goes to standard error;
// the application installs a message box once its window exists.
using RuntimeErrorPresenter = void (*)(std::string_view report);

void SetRuntimeErrorPresenter(RuntimeErrorPresenter presenter);

// The presenter in place while none is set: the report on standard error.
void PresentOnStandardError(std::string_view report);

// The report exactly as the user sees it: the heading, the code when there is one and
// the message when there is one, separated by blank lines.
std::string RuntimeErrorReport(std::optional<int> code, std::string_view message);

// Presents the report, then ends the process with exit code -1 without running the exit
// routines: the state the error was found in is not trusted to be released cleanly.
[[noreturn]] void ReportRuntimeError(std::optional<int> code, std::string_view message);

[[noreturn]] void ReportAllocationFailure(std::size_t bytes);

}  // namespace vantrel
