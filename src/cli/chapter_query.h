#pragma once

#include <optional>
#include <string>

#include "cli/terminal_observer.h"
#include "text/text.h"
#include "workflow/book.h"
#include "workflow/session.h"

namespace vantrel {

// Queries the book at address; the book when it lists chapters. Otherwise the reason is on
// standard error.
std::optional<Book> QueryChapters(TerminalObserver& observer, const Session& session,
                                  const std::string& address);

// "vantrel-cli: " and why, for standard error.
std::string ErrorLine(const std::string& reason);

// A status line and what lies behind it, as one line for standard error.
std::string StatusLine(const Text& status, const Text& detail);

}  // namespace vantrel
