#pragma once

#include <optional>
#include <string>

#include "cli/terminal_observer.h"
#include "text/text.h"
#include "workflow/book.h"
#include "workflow/session.h"

namespace vantrel {

// A query as the terminal sees it: the book, as far as the page gave it, and when it lists
// no chapters, why, as one printable line.
struct ChapterQuery {
    Book book;
    std::optional<std::string> failure{};
    bool stopped = false;  // the user stopped it
};

// Queries the book at address. When it lists no chapters the reason is on standard error.
ChapterQuery QueryBookChapters(TerminalObserver& observer, const Session& session,
                               const std::string& address);

// The book when it lists chapters; otherwise the reason is on standard error.
std::optional<Book> QueryChapters(TerminalObserver& observer, const Session& session,
                                  const std::string& address);

// "vantrel-cli: " and why, for standard error.
std::string ErrorLine(const std::string& reason);

// A status line and what lies behind it, as one line for standard error.
std::string StatusLine(const Text& status, const Text& detail);

}  // namespace vantrel
