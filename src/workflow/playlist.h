#pragma once

#include <string>
#include <vector>

#include "text/text.h"
#include "workflow/book_record.h"
#include "workflow/download_folder.h"

namespace vantrel {

// The name of a book's playlist in its folder: "<book name>.m3u8", the name made safe as a
// folder's is.
std::string PlaylistFileName(const Text& bookName);

// An extended M3U playlist in UTF-8 of the chapters in the order given: "#EXTM3U", then for
// each chapter "#EXTINF:-1,<name>" and its file name relative to the playlist, every line
// ending in "\n". A line break in a name becomes a space, and a file name starting with "#"
// is written "./#..." so that no player takes it for a comment.
std::string PlaylistText(const std::vector<RecordedChapter>& chapters);

// Replaces the book's playlist in its folder with one of the chapters, sorted by number,
// written whole before it takes the playlist's name. Empty when done; the words for the user
// otherwise.
Text WritePlaylist(const DownloadFolder& folder, const Text& bookName,
                   std::vector<RecordedChapter> chapters);

}  // namespace vantrel
