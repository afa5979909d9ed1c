/*
 * Builds the same two progress texts directly from ActivityProgress's fields. ActivityPlaceText
 * gives the catalogue page or the chapter's position, number and name. LiveProgressText appends a
 * retry wait, the play-page note or the transfer figures, in that order of precedence. Names from
 * the page pass through Printable first.
 */
#include "cli/progress_words.h"

#include <chrono>
#include <cmath>

#include "cli/terminal_text.h"
#include "text/code_page.h"
#include "workflow/progress_figures.h"

namespace vantrel {

namespace {

using Stage = ActivityProgress::Stage;

std::string Printable(const Text& text) { return PrintableText(TextToUtf8(text)); }

std::string TransferFigures(const TransferProgress& transfer,
                            std::optional<double> bytesPerSecond) {
    // The total is added only when known (not negative); the speed is rounded to whole bytes per
    // second, or a dash when unknown.
    std::string figures = FormatByteCount(transfer.received);
    if (transfer.total >= 0) figures += " / " + FormatByteCount(transfer.total);
    figures += " · 速度 ";
    figures += bytesPerSecond ? FormatByteCount(std::llround(*bytesPerSecond)) + "/s" : "—";
    return figures + " · 剩余 " + FormatDuration(SecondsLeft(transfer, bytesPerSecond));
}

std::string RetryText(const ActivityProgress& progress) {
    // Converts retryIn to seconds as a double for FormatDuration.
    const std::chrono::duration<double> wait = progress.retryIn;
    std::string text = "等待 " + FormatDuration(wait.count()) + " 后第 " +
                       std::to_string(progress.attempt) + " 次尝试";
    if (!progress.retryReason.empty()) text += "：" + Printable(progress.retryReason);
    return text;
}

}  // namespace

std::string ActivityPlaceText(const ActivityProgress& progress) {
    if (progress.stage == Stage::kCataloguePage) return "正在获取目录页";
    return "[" + std::to_string(progress.chapterOrdinal) + "/" +
           std::to_string(progress.chapterCount) + "] 第 " +
           std::to_string(progress.chapterNumber) + " 章「" + Printable(progress.chapterName) +
           "」";
}

std::string LiveProgressText(const ActivityProgress& progress,
                             std::optional<double> bytesPerSecond) {
    const std::string place = ActivityPlaceText(progress);
    // A pending retry overrides the stage.
    if (progress.retryIn.count() > 0) return place + " · " + RetryText(progress);
    if (progress.stage == Stage::kPlayPage) return place + " · 正在获取播放页";
    return place + " · " + TransferFigures(progress.transfer, bytesPerSecond);
}

}  // namespace vantrel
