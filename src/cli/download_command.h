#pragma once

#include <ostream>

#include "cli/command_line.h"
#include "cli/terminal_observer.h"
#include "workflow/session.h"
#include "workflow/settings.h"

namespace vantrel {

// Lists each book asked for, then saves its chapters into the settings' download folder;
// each book's closing summary (or its JSON line) goes to out, and after a batch a line
// with the totals. Returns the exit status; a stop by signal is the caller's to report.
int RunDownload(const DownloadCommand& command, TerminalObserver& observer, const Session& session,
                const Settings& settings, std::ostream& out);

}  // namespace vantrel
