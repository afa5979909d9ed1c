#pragma once

#include <ostream>

#include "cli/command_line.h"
#include "cli/terminal_book_view.h"
#include "workflow/site.h"

namespace vantrel {

// Prints the book's chapters on out: the query's heading line, then one "NUMBER<TAB>NAME"
// line per chapter; or all of it as one JSON object. Returns the exit status.
int RunList(const ListCommand& command, TerminalBookView& view, const Site& site,
            std::ostream& out);

}  // namespace vantrel
