#pragma once

#include <optional>
#include <string>

#include "workflow/book.h"
#include "workflow/download_result.h"

namespace vantrel {

// What became of one book of a download: its query, then, when it listed chapters, the
// download of those asked for.
struct BookDownload {
    Book book;                                // as far as its catalogue page gave it
    std::optional<std::string> queryFailure;  // why it lists no chapters, printable
    bool queryStopped = false;
    DownloadResult result{};

    // Every chapter asked for is on disk.
    bool complete() const { return !queryFailure && result.complete(); }
    bool stopped() const { return queryStopped || result.stopped; }
};

}  // namespace vantrel
