#include "cli/chapter_query.h"

#include "cli/terminal_text.h"
#include "text/code_page.h"
#include "workflow/query_book.h"

namespace vantrel {

std::optional<Book> QueryChapters(TerminalObserver& observer, const Session& session,
                                  const std::string& address) {
    QueryResult result = QueryBook(Utf8ToText(address), session, observer);
    observer.EndProgress();
    if (!result.failure) return std::move(result.book);
    observer.Note(ErrorLine(StatusLine(QueryStatus(result), result.failure->detail)));
    return std::nullopt;
}

std::string ErrorLine(const std::string& reason) { return "vantrel-cli: " + reason; }

std::string StatusLine(const Text& status, const Text& detail) {
    std::string line = TextToUtf8(status);
    if (!detail.empty()) line += "（" + TextToUtf8(detail) + "）";
    return PrintableText(line);
}

}  // namespace vantrel
