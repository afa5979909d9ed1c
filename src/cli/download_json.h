#pragma once

#include <string>

#include "cli/book_download.h"

namespace vantrel {

// One book's download as one line of JSON, for scripts: no Chinese text needs reading to
// tell what happened.
//
// {"book": {"id", "name", "category", "address", "chapters": count listed},
//  "folder": where the chapters went, or null when the query failed,
//  "complete": every chapter asked for is on disk, "stopped": a signal stopped it,
//  "failure": null, "query", "folder", "busy" or "record": why nothing was fetched,
//  "error": the reason in the user's words, or null,
//  "notice": something to hear once, or null,
//  "chapters": [{"number", "name", "file", "status", "reason", "detail", "bytes"}, ...]}
//
// status is "saved", "skipped" (saved by an earlier run), "failed", "not-listed" or
// "stopped"; file is the name the chapter is saved under, "" when none. A run of chapters
// the book does not list is one entry with "last" as well: number to last, inclusive.
std::string BookDownloadJson(const BookDownload& download);

}  // namespace vantrel
