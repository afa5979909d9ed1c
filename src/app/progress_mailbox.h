#pragma once

#include <chrono>
#include <cstdint>
#include <mutex>
#include <optional>

#include "workflow/activity_progress.h"

namespace vantrel {

// Hands the activity's progress from its thread to the GUI thread: the activity posts every
// report, which costs a short lock; the GUI thread looks at the latest one when it next
// paints, however many came in between.
class ProgressMailbox {
public:
    using Clock = std::chrono::steady_clock;

    struct Reading {
        ActivityProgress progress;
        // Every byte of the activity so far, over all its transfers; it never goes down.
        std::int64_t bytesSoFar = 0;
        Clock::time_point postedAt{};
        std::uint64_t sequence = 0;  // counts the reports, from 1
    };

    // Any thread.
    void Post(const ActivityProgress& progress);
    // The latest report if it came after the one numbered seen.
    std::optional<Reading> TakeNewer(std::uint64_t seen) const;
    std::uint64_t LatestSequence() const;
    // Ready for the next activity.
    void Clear();

private:
    // The transfer reported last, to notice when the next one begins, and the bytes of the
    // activity's earlier transfers, so that the count runs on from chapter to chapter. Kept
    // here because the GUI thread sees only some of the reports.
    struct ByteTally {
        std::optional<ActivityProgress> last;
        std::int64_t start = 0;       // where the current transfer's count began
        std::int64_t sinceStart = 0;  // its bytes since
        std::int64_t finished = 0;    // the bytes of the transfers before it
    };

    void CountBytes(const ActivityProgress& progress);

    mutable std::mutex mutex_;
    Reading latest_;
    ByteTally bytes_;
};

}  // namespace vantrel
