#pragma once

#include <string>

#include "cli/terminal_book_view.h"
#include "workflow/site.h"

namespace vantrel {

// Runs the query on address as 查询 does; true when it listed chapters. Otherwise the
// reason is on standard error.
bool QueryChapters(TerminalBookView& view, const Site& site, const std::string& address);

// "vantrel-cli: " and why, for standard error.
std::string ErrorLine(const std::string& reason);

}  // namespace vantrel
