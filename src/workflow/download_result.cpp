/*
 * Answers two questions about a result's outcomes. Count sums the run of each matching outcome, so
 * one not-listed run of 1000 counts as 1000. complete needs no failure, no stop, and only saved or
 * skipped chapters.
 */
#include "workflow/download_result.h"

namespace vantrel {

std::int64_t DownloadResult::Count(ChapterOutcome::Status status) const {
    std::int64_t count = 0;
    for (const ChapterOutcome& chapter : chapters) {
        if (chapter.status == status) count += chapter.run;
    }
    return count;
}

bool DownloadResult::complete() const {
    if (failure || stopped) return false;
    for (const ChapterOutcome& chapter : chapters) {
        if (chapter.status != ChapterOutcome::Status::kSaved &&
            chapter.status != ChapterOutcome::Status::kSkipped) {
            return false;
        }
    }
    return true;
}

}  // namespace vantrel
