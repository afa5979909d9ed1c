/*
 * Builds the terminal's progress text from the words that WordProgress chooses for a moment.
 * PlaceText gives the position and LiveText adds what is happening. Both results pass through
 * PrintableText before they are returned.
 */
#include "cli/progress_line.h"

#include "cli/terminal_text.h"
#include "workflow/progress_words.h"

namespace vantrel {

namespace {

std::string PlaceText(const ActivityProgress& progress, const ProgressWords& words) {
    // The catalogue query has no chapter position, so its text is the doing words alone.
    if (words.query) return words.doing;
    // A chapter's place reads "[3/12] " followed by the chapter words, for the third of twelve
    // chapters.
    return "[" + std::to_string(progress.chapterOrdinal) + "/" +
           std::to_string(progress.chapterCount) + "] " + words.chapter;
}

std::string LiveText(const ActivityProgress& progress, const ProgressWords& words) {
    const std::string place = PlaceText(progress, words);
    // Waiting to retry is checked before the stage, so a retry's wait replaces the transfer
    // figures.
    if (words.waiting) {
        std::string text = place + " · " + words.doing;
        if (!words.retryReason.empty()) text += "：" + words.retryReason;
        return text;
    }
    // The play page, or any moment without a transfer, shows only what is being done.
    if (progress.stage == ActivityProgress::Stage::kPlayPage || !words.fetching) {
        return place + " · " + words.doing;
    }
    return place + " · " + words.bytes + " · " + words.speed + " · " + words.timeLeft;
}

}  // namespace

std::string ActivityPlaceText(const ActivityProgress& progress) {
    // No speed is passed, because the place text never uses it.
    return PrintableText(PlaceText(progress, WordProgress(progress, std::nullopt)));
}

std::string LiveProgressText(const ActivityProgress& progress,
                             std::optional<double> bytesPerSecond) {
    return PrintableText(LiveText(progress, WordProgress(progress, bytesPerSecond)));
}

}  // namespace vantrel
