#pragma once

#include <ostream>

#include "cli/command_line.h"
#include "cli/terminal_observer.h"
#include "workflow/session.h"
#include "workflow/settings.h"

namespace vantrel {

// Prints the book's chapters on out: the query's heading line, then one "NUMBER<TAB>NAME"
// line per chapter, with a "*" after the number of each chapter already saved where the
// settings would save it; or all of it as one JSON object. Returns the exit status.
int RunList(const ListCommand& command, TerminalObserver& observer, const Session& session,
            const Settings& settings, std::ostream& out);

}  // namespace vantrel
