#pragma once

#include <ostream>

#include "cli/command_line.h"
#include "cli/terminal_book_view.h"
#include "workflow/site.h"

namespace vantrel {

// Lists the book, then saves its chapters as 下载 does; the closing summary and where the
// files are go to out. Returns the exit status; a stop by signal is the caller's to report.
int RunDownload(const DownloadCommand& command, TerminalBookView& view, const Site& site,
                std::ostream& out);

}  // namespace vantrel
