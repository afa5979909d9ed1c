#include "app/progress_text.h"

namespace vantrel {

namespace {

QString FromUtf8(const std::string& text) { return QString::fromStdString(text); }

// The window says it is at work with an ellipsis; a countdown needs none.
QString DoingText(const ProgressWords& words) {
    return FromUtf8(words.doing) + (words.fetching ? QStringLiteral("…") : QString());
}

QString StepText(const ActivityProgress& progress, const ProgressWords& words) {
    if (words.query) return DoingText(words);
    return QStringLiteral("第 %1 / %2 章 · %3")
        .arg(progress.chapterOrdinal)
        .arg(progress.chapterCount)
        .arg(DoingText(words));
}

}  // namespace

ProgressLines DescribeProgress(const ActivityProgress& progress,
                               std::optional<double> bytesPerSecond) {
    const ProgressWords words = WordProgress(progress, bytesPerSecond);
    return ProgressLines{
        .title = words.query ? QStringLiteral("查询") : QStringLiteral("下载"),
        .step = StepText(progress, words),
        .chapter = FromUtf8(words.chapter),
        // While it waits, why the last try failed says more than the bytes of that try.
        .transfer = words.waiting ? FromUtf8(words.retryReason)
                                  : FromUtf8(words.bytes + " · " + words.timeLeft),
        .rate = FromUtf8(words.speed),
        .permille = words.permille,
    };
}

QString ByteCountText(std::int64_t bytes) { return QString::fromStdString(FormatByteCount(bytes)); }

QString DurationText(std::optional<double> seconds) {
    return QString::fromStdString(FormatDuration(seconds));
}

}  // namespace vantrel
