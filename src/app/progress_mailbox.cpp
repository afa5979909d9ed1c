#include "app/progress_mailbox.h"

namespace vantrel {

void ProgressMailbox::Post(const ActivityProgress& progress) {
    const Clock::time_point now = Clock::now();
    const std::lock_guard lock(mutex_);
    CountBytes(progress);
    latest_.progress = progress;
    latest_.bytesSoFar = bytes_.finished + bytes_.received;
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

void ProgressMailbox::CountBytes(const ActivityProgress& progress) {
    const std::int64_t received = progress.transfer.received;
    const bool sameTransfer = progress.stage == bytes_.stage &&
                              progress.chapterOrdinal == bytes_.chapterOrdinal &&
                              received >= bytes_.received;
    if (!sameTransfer) {
        bytes_.finished += bytes_.received;
        bytes_.stage = progress.stage;
        bytes_.chapterOrdinal = progress.chapterOrdinal;
    }
    bytes_.received = received;
}

}  // namespace vantrel
