#pragma once

#include <filesystem>
#include <map>
#include <string>

#include "workflow/book.h"
#include "workflow/download_request.h"

namespace vantrel {

// The chapters of book that a download with options into downloadFolder would pass over as
// saved: listed in the folder's record with their file present at the recorded size. By
// chapter number, the file name (UTF-8) each is saved under. Only looks: a missing or bad
// record means nothing is saved.
std::map<int, std::string> SavedChapterFiles(const Book& book,
                                             const std::filesystem::path& downloadFolder,
                                             const DownloadOptions& options);

// The folder the book's chapters go to: its own folder inside downloadFolder, or
// downloadFolder itself when options keep every book there.
std::filesystem::path ChapterFolderFor(const Book& book,
                                       const std::filesystem::path& downloadFolder,
                                       const DownloadOptions& options);

}  // namespace vantrel
