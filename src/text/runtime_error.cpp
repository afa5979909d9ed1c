/*
 * Builds the text of a runtime error report and hands it to a presenter held in one file-level
 * pointer, which starts as the standard-error presenter; reporting then ends the process at once.
 * An allocation failure becomes such a report with the byte count as its message and no code.
 */
#include "text/runtime_error.h"

#include <cstdio>
#include <cstdlib>
#include <string>

#include "text/code_page.h"
#include "text/text_number.h"

namespace vantrel {

void PresentOnStandardError(const Text& report) {
    const std::string utf8 = TextToUtf8(report);
    std::fwrite(utf8.data(), 1, utf8.size(), stderr);
    std::fflush(stderr);
}

namespace {

RuntimeErrorPresenter gPresenter = PresentOnStandardError;

}  // namespace

void SetRuntimeErrorPresenter(RuntimeErrorPresenter presenter) {
    // A null presenter puts the standard-error one back, so gPresenter is never null when a report
    // is shown.
    gPresenter = presenter ? presenter : PresentOnStandardError;
}

Text RuntimeErrorReport(std::optional<int> code, const Text& message) {
    const Text blankLine("\r\n\r\n");
    Text report = Utf8ToText("运行时出错!") + blankLine;
    if (code) report += Utf8ToText("错误代码：") + IntToText(*code) + blankLine;
    if (!message.empty()) report += Utf8ToText("错误信息：") + message + Text("\r\n");
    return report;
}

void ReportRuntimeError(std::optional<int> code, const Text& message) {
    gPresenter(RuntimeErrorReport(code, message));
    std::_Exit(-1);
}

void ReportAllocationFailure(std::size_t bytes) {
    // Only the one large request failed; the few small blocks the report needs are still
    // there in practice.
    char message[64];
    // A size_t has at most 20 decimal digits, so 64 bytes always hold it.
    std::snprintf(message, sizeof message, "%zu", bytes);
    ReportRuntimeError(std::nullopt,
                       Utf8ToText("分配 ") + Text(message) + Utf8ToText(" 字节内存失败!"));
}

}  // namespace vantrel
