#pragma once

#include <QString>
#include <cstdint>
#include <optional>

#include "workflow/activity_progress.h"
#include "workflow/progress_figures.h"
#include "workflow/progress_words.h"

namespace vantrel {

// What the progress dialog says about one moment of an activity.
struct ProgressLines {
    QString title{};    // the activity: 查询 or 下载
    QString step{};     // what it is fetching, and for a download which chapter of how many
    QString chapter{};  // the chapter's number and name; empty for the query
    QString transfer{};
    QString rate{};
    int permille = -1;  // of the current transfer; -1 while its size is unknown
};

ProgressLines DescribeProgress(const ActivityProgress& progress,
                               std::optional<double> bytesPerSecond);

// FormatByteCount and FormatDuration for the window.
QString ByteCountText(std::int64_t bytes);
QString DurationText(std::optional<double> seconds);

}  // namespace vantrel
