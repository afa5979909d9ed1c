#pragma once

#include <optional>
#include <string>

#include "workflow/activity_progress.h"

namespace vantrel {

// The words for one moment of an activity, in UTF-8 pieces that the window and the terminal
// lay out each in its own way but word alike. Names are the site's own text, converted but
// not made safe: each front end shows them safely in its own way.
struct ProgressWords {
    bool query = false;     // the catalogue page, not a chapter
    bool waiting = false;   // pausing before the next try or the next chapter
    bool fetching = false;  // a page or a file is on its way
    // What it does: "正在获取目录页", "正在获取播放页", "正在下载音频", "已保存，跳过", or
    // while it waits "等待 5 秒后重试（第 3 次）", "等待 2 秒后下载下一章".
    std::string doing;
    std::string chapter;      // "第 201 章「第201集」"; empty for the query
    std::string bytes;        // "256.0 KB / 1.0 MB", or "256.0 KB" while the size is unknown
    std::string speed;        // "速度 128.0 KB/s", "速度 —"
    std::string timeLeft;     // "剩余 0:06", "剩余 —"
    std::string retryReason;  // why the last try failed, while waiting
    int permille = -1;        // of the current transfer; -1 while its size is unknown
};

ProgressWords WordProgress(const ActivityProgress& progress, std::optional<double> bytesPerSecond);

// Whether next is a transfer other than the one last reported: another stage, chapter or
// try, or fewer bytes than before (it began again from the start). A speed measured over the
// last one means nothing for it.
bool StartsNewTransfer(const ActivityProgress& last, const ActivityProgress& next);

}  // namespace vantrel
