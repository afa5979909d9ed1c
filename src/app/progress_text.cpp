#include "app/progress_text.h"

#include <algorithm>
#include <cmath>

#include "app/qt_text.h"

namespace vantrel {

namespace {

const QString kUnknown = QStringLiteral("—");

bool Waiting(const ActivityProgress& progress) { return progress.retryIn.count() > 0; }

// What the activity does at this moment: fetching a page or a file, or pausing before it
// tries again.
QString DoingText(const ActivityProgress& progress) {
    using Stage = ActivityProgress::Stage;
    if (Waiting(progress)) {
        // Rounded up: the count never says 0 while the pause lasts.
        const auto seconds = (progress.retryIn.count() + 999) / 1000;
        return QStringLiteral("等待 %1 秒后重试（第 %2 次）").arg(seconds).arg(progress.attempt);
    }
    switch (progress.stage) {
        case Stage::kCataloguePage:
            return QStringLiteral("正在获取目录页…");
        case Stage::kPlayPage:
            return QStringLiteral("正在获取播放页…");
        case Stage::kMediaFile:
            break;
    }
    return QStringLiteral("正在下载音频…");
}

QString StepText(const ActivityProgress& progress) {
    if (progress.stage == ActivityProgress::Stage::kCataloguePage) return DoingText(progress);
    return QStringLiteral("第 %1 / %2 章 · %3")
        .arg(progress.chapterOrdinal)
        .arg(progress.chapterCount)
        .arg(DoingText(progress));
}

QString ChapterText(const ActivityProgress& progress) {
    if (progress.stage == ActivityProgress::Stage::kCataloguePage) return QString();
    return QStringLiteral("第 %1 章「%2」")
        .arg(progress.chapterNumber)
        .arg(TextToQString(progress.chapterName));
}

QString TransferText(const TransferProgress& transfer, std::optional<double> bytesPerSecond) {
    QString text = ByteCountText(transfer.received);
    if (transfer.total >= 0) text += QStringLiteral(" / ") + ByteCountText(transfer.total);
    return text + QStringLiteral(" · 剩余 ") + DurationText(SecondsLeft(transfer, bytesPerSecond));
}

QString RateText(std::optional<double> bytesPerSecond) {
    const QString speed = bytesPerSecond
                              ? ByteCountText(std::llround(*bytesPerSecond)) + QStringLiteral("/s")
                              : kUnknown;
    return QStringLiteral("速度 ") + speed;
}

int Permille(const TransferProgress& transfer) {
    if (transfer.total <= 0) return -1;
    const std::int64_t received = std::clamp<std::int64_t>(transfer.received, 0, transfer.total);
    // In floating point: received * 1000 overflows long before a file is that large.
    return static_cast<int>(1000.0 * static_cast<double>(received) /
                            static_cast<double>(transfer.total));
}

}  // namespace

ProgressLines DescribeProgress(const ActivityProgress& progress,
                               std::optional<double> bytesPerSecond) {
    const bool query = progress.stage == ActivityProgress::Stage::kCataloguePage;
    return ProgressLines{
        .title = query ? QStringLiteral("查询") : QStringLiteral("下载"),
        .step = StepText(progress),
        .chapter = ChapterText(progress),
        // While it waits, why the last try failed says more than the bytes of that try.
        .transfer = Waiting(progress) ? TextToQString(progress.retryReason)
                                      : TransferText(progress.transfer, bytesPerSecond),
        .rate = RateText(bytesPerSecond),
        .permille = Permille(progress.transfer),
    };
}

QString ByteCountText(std::int64_t bytes) { return QString::fromStdString(FormatByteCount(bytes)); }

QString DurationText(std::optional<double> seconds) {
    return QString::fromStdString(FormatDuration(seconds));
}

}  // namespace vantrel
