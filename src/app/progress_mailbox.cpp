#include "app/progress_mailbox.h"

#include <algorithm>

#include "workflow/progress_words.h"

namespace vantrel {

void ProgressMailbox::Post(const ActivityProgress& progress) {
    const Clock::time_point now = Clock::now();
    const std::lock_guard lock(mutex_);
    CountBytes(progress);
    latest_.progress = progress;
    latest_.bytesSoFar = bytes_.finished + bytes_.sinceStart;
    latest_.postedAt = now;
    ++latest_.sequence;
}

std::optional<ProgressMailbox::Reading> ProgressMailbox::TakeNewer(std::uint64_t seen) const {
    const std::lock_guard lock(mutex_);
    if (latest_.sequence <= seen) return std::nullopt;
    return latest_;
}

std::uint64_t ProgressMailbox::LatestSequence() const {
    const std::lock_guard lock(mutex_);
    return latest_.sequence;
}

void ProgressMailbox::Clear() {
    const std::lock_guard lock(mutex_);
    latest_ = Reading();
    bytes_ = ByteTally();
}

// Another try of the same file counts from where its first report stands: a try that
// continues the file reports the bytes kept from the try before, which were counted then.
void ProgressMailbox::CountBytes(const ActivityProgress& progress) {
    if (!bytes_.last || StartsNewTransfer(*bytes_.last, progress)) {
        const bool anotherTry = bytes_.last && bytes_.last->stage == progress.stage &&
                                bytes_.last->chapterOrdinal == progress.chapterOrdinal;
        bytes_.finished += bytes_.sinceStart;
        bytes_.start = anotherTry ? progress.transfer.received : 0;
    }
    bytes_.sinceStart = std::max<std::int64_t>(progress.transfer.received - bytes_.start, 0);
    bytes_.last = progress;
}

}  // namespace vantrel
