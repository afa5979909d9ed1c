#pragma once

#include <filesystem>
#include <variant>
#include <vector>

#include "workflow/chapter_range.h"

namespace vantrel {

// Which chapters a download fetches: a range as the window's two boxes give it, or numbers
// one by one, fetched in the order given.
using ChapterSelection = std::variant<ChapterRange, std::vector<int>>;

// What a download is asked to do, besides the book it fetches from.
struct DownloadRequest {
    ChapterSelection chapters;
    std::filesystem::path folder;  // made when missing
};

}  // namespace vantrel
