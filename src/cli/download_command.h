#pragma once

#include <ostream>

#include "cli/command_line.h"
#include "cli/terminal_observer.h"
#include "workflow/session.h"

namespace vantrel {

// Lists the book, then saves its chapters into folder; the closing summary and where the
// files are go to out. Returns the exit status; a stop by signal is the caller's to report.
int RunDownload(const DownloadCommand& command, TerminalObserver& observer, const Session& session,
                const std::filesystem::path& folder, std::ostream& out);

}  // namespace vantrel
