#pragma once

#include <chrono>
#include <string_view>

#include "workflow/activity_progress.h"
#include "workflow/transfer_rate_meter.h"

namespace vantrel {

// Progress on a stream for people, standard error. On a terminal it is one line, rewritten
// in place a few times a second and cut to the terminal's width so that it never wraps
// (a wrapped line could not be rewritten). Elsewhere, a log file or a pipe, it is one
// plain line as each chapter begins and nothing more, so logs stay short.
class TerminalProgress {
public:
    // quiet: Show draws nothing; Note still writes.
    explicit TerminalProgress(int descriptor, bool quiet = false);

    void Show(const ActivityProgress& progress);
    // A line that stays: written above the live line, which the next Show brings back.
    void Note(std::string_view line);
    // Takes the live line away, before output that follows the activity.
    void Clear();

private:
    using Clock = TransferRateMeter::Clock;

    void ShowLive(const ActivityProgress& progress);
    void ShowChapterStart(const ActivityProgress& progress);
    void Write(std::string_view bytes) const;
    int Columns() const;

    const int descriptor_;
    const bool live_;
    const bool quiet_;
    TransferRateMeter rate_;
    ActivityProgress last_{};
    bool seenAny_ = false;
    bool lineShown_ = false;
    Clock::time_point nextDraw_{};
};

}  // namespace vantrel
