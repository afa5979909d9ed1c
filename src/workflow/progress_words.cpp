/*
 * Turns an ActivityProgress and a measured speed into the words and figures a progress display
 * shows, in UTF-8. A pause before the next chapter takes precedence over a retry pause, which
 * takes precedence over the stage. StartsNewTransfer reports when the stage, chapter or attempt
 * changes or the received count goes down.
 */
#include "workflow/progress_words.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "text/code_page.h"
#include "workflow/progress_figures.h"

namespace vantrel {

namespace {

using Stage = ActivityProgress::Stage;

// Rounded up: a count never says 0 while its pause lasts.
std::string WholeSeconds(std::chrono::milliseconds time) {
    // For example, 1001 ms gives 2, 1000 ms gives 1 and 1 ms gives 1.
    return std::to_string((time.count() + 999) / 1000);
}

std::string DoingWords(const ActivityProgress& progress) {
    if (progress.nextChapterIn.count() > 0) {
        return "等待 " + WholeSeconds(progress.nextChapterIn) + " 秒后下载下一章";
    }
    if (progress.retryIn.count() > 0) {
        return "等待 " + WholeSeconds(progress.retryIn) + " 秒后重试（第 " +
               std::to_string(progress.attempt) + " 次）";
    }
    switch (progress.stage) {
        case Stage::kCataloguePage:
            return "正在获取目录页";
        case Stage::kPlayPage:
            return "正在获取播放页";
        case Stage::kAlreadySaved:
            return "已保存，跳过";
        case Stage::kMediaFile:
            // The media stage, and any stage the switch does not name, ends in the download words
            // below.
            break;
    }
    return "正在下载音频";
}

std::string ChapterWords(const ActivityProgress& progress) {
    // The catalogue page belongs to no chapter, so it gets no chapter words.
    if (progress.stage == Stage::kCataloguePage) return {};
    return "第 " + std::to_string(progress.chapterNumber) + " 章「" +
           TextToUtf8(progress.chapterName) + "」";
}

std::string ByteWords(const TransferProgress& transfer) {
    std::string words = FormatByteCount(transfer.received);
    if (transfer.total >= 0) words += " / " + FormatByteCount(transfer.total);
    return words;
}

int Permille(const TransferProgress& transfer) {
    // -1 when the size is unknown or zero, which also keeps the division below from dividing by
    // zero.
    if (transfer.total <= 0) return -1;
    // Clamped so a count past the total reads 1000 and no more; 500 of 1000 bytes gives 500.
    const std::int64_t received = std::clamp<std::int64_t>(transfer.received, 0, transfer.total);
    // In floating point: received * 1000 overflows long before a file is that large.
    return static_cast<int>(1000.0 * static_cast<double>(received) /
                            static_cast<double>(transfer.total));
}

}  // namespace

ProgressWords WordProgress(const ActivityProgress& progress, std::optional<double> bytesPerSecond) {
    // fetching is false during either pause and for a chapter already saved.
    const bool waiting = progress.retryIn.count() > 0 || progress.nextChapterIn.count() > 0;
    return ProgressWords{
        .query = progress.stage == Stage::kCataloguePage,
        .waiting = waiting,
        .fetching = !waiting && progress.stage != Stage::kAlreadySaved,
        .doing = DoingWords(progress),
        .chapter = ChapterWords(progress),
        .bytes = ByteWords(progress.transfer),
        .speed = "速度 " + (bytesPerSecond ? FormatByteCount(std::llround(*bytesPerSecond)) + "/s"
                                           : std::string("—")),
        .timeLeft = "剩余 " + FormatDuration(SecondsLeft(progress.transfer, bytesPerSecond)),
        .retryReason = waiting ? TextToUtf8(progress.retryReason) : std::string(),
        .permille = Permille(progress.transfer),
    };
}

bool StartsNewTransfer(const ActivityProgress& last, const ActivityProgress& next) {
    // A drop in received bytes also counts, as when a body starts over from byte 0.
    return next.stage != last.stage || next.chapterOrdinal != last.chapterOrdinal ||
           next.attempt != last.attempt || next.transfer.received < last.transfer.received;
}

}  // namespace vantrel
