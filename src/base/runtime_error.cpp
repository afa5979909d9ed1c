/*
 * Builds the fatal-error report, hands it to a single process-wide presenter and ends the process.
 * The presenter is a plain function pointer held in a file-local variable. Setting a null
 * presenter puts the standard-error one back, so ReportRuntimeError always has a function to call.
 */
#include "base/runtime_error.h"

#include <cstdio>
#include <cstdlib>

namespace vantrel {

void PresentOnStandardError(std::string_view report) {
    // The bytes go out unconverted and are flushed at once, because the std::_Exit that follows
    // need not flush stdio buffers.
    std::fwrite(report.data(), 1, report.size(), stderr);
    std::fflush(stderr);
}

namespace {

RuntimeErrorPresenter gPresenter = PresentOnStandardError;

}  // namespace

void SetRuntimeErrorPresenter(RuntimeErrorPresenter presenter) {
    // A null presenter never stays installed.
    gPresenter = presenter ? presenter : PresentOnStandardError;
}

std::string RuntimeErrorReport(std::optional<int> code, std::string_view message) {
    constexpr std::string_view kBlankLine = "\r\n\r\n";
    // The heading is always there, so the report is never empty, even with no code and no message.
    std::string report = "运行时出错!";
    report += kBlankLine;
    if (code) {
        report += "错误代码：" + std::to_string(*code);
        report += kBlankLine;
    }
    if (!message.empty()) {
        report += "错误信息：";
        report += message;
        report += "\r\n";
    }
    return report;
}

void ReportRuntimeError(std::optional<int> code, std::string_view message) {
    gPresenter(RuntimeErrorReport(code, message));
    std::_Exit(-1);
}

void ReportAllocationFailure(std::size_t bytes) {
    // Only the one large request failed; the few small blocks the report needs are still
    // there in practice.
    char message[64];
    std::snprintf(message, sizeof message, "分配 %zu 字节内存失败!", bytes);
    ReportRuntimeError(std::nullopt, message);
}

}  // namespace vantrel
