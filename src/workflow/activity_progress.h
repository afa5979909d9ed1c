#pragma once

#include <chrono>

#include "http/transfer.h"
#include "text/text.h"

namespace vantrel {

// What the running activity is doing, for a progress display.
struct ActivityProgress {
    enum class Stage {
        kCataloguePage,
        kPlayPage,
        kMediaFile,
        kAlreadySaved,  // the chapter is passed over: the folder holds it whole
    };
    Stage stage = Stage::kCataloguePage;
    int chapterOrdinal = 0;  // download: chapter i of chapterCount, from 1
    int chapterCount = 0;
    int chapterNumber = 0;  // the chapter's number in the book
    Text chapterName{};
    TransferProgress transfer{};
    // An exchange that failed in a passing way is tried again after a pause: while it lasts,
    // retryIn is the time left, attempt the try that follows and retryReason why the last
    // one failed. retryIn is zero while nothing is waited for.
    int attempt = 1;
    std::chrono::milliseconds retryIn{0};
    Text retryReason{};
    // The pause the user asked for between chapters: the time left before the next one.
    std::chrono::milliseconds nextChapterIn{0};
};

}  // namespace vantrel
