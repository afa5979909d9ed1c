#pragma once

#include <chrono>
#include <filesystem>
#include <variant>
#include <vector>

#include "workflow/chapter_range.h"

namespace vantrel {

// Which chapters a download fetches: a range as the window's two boxes give it, or numbers
// one by one, fetched in the order given.
using ChapterSelection = std::variant<ChapterRange, std::vector<int>>;

// How a download goes about it. The defaults are the plain download: every chapter fetched
// and written straight into the folder under its own name.
struct DownloadOptions {
    // Each book in a folder of its own inside the download folder, named after it.
    bool bookFolder = false;
    // Keep the folder's record of what is saved, and skip what it says is there whole.
    bool keepRecord = false;
    // Fetch every chapter again, whatever the record says.
    bool force = false;
    // Title, album, track and genre written into each chapter's file.
    bool tags = false;
    // "007 第7集.mp3": the chapter's number first, so that sorting by name keeps the order.
    bool numberedNames = false;
    // Waited after one chapter's media before the next chapter's play page.
    std::chrono::milliseconds pauseBetweenChapters{0};

    bool operator==(const DownloadOptions&) const = default;
};

// What a download is asked to do, besides the book it fetches from.
struct DownloadRequest {
    ChapterSelection chapters;
    std::filesystem::path folder;  // the download folder; made when missing
    DownloadOptions options{};
};

}  // namespace vantrel
