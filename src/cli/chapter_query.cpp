/*
 * Runs a book query for the terminal. When the query fails, its status and detail become one
 * printable line, and that line is also noted through the observer as an error line. QueryChapters
 * is the same query reduced to the book or nothing.
 */
#include "cli/chapter_query.h"

#include "cli/terminal_text.h"
#include "text/code_page.h"
#include "workflow/query_book.h"

namespace vantrel {

ChapterQuery QueryBookChapters(TerminalObserver& observer, const Session& session,
                               const std::string& address) {
    QueryResult result = QueryBook(Utf8ToText(address), session, observer);
    // Progress is ended whatever the outcome, before any note below is written.
    observer.EndProgress();
    ChapterQuery query{.book = std::move(result.book)};
    // When the page gave no address, the one typed is kept so the caller can still name the book.
    if (query.book.address.empty()) query.book.address = Utf8ToText(address);
    if (!result.failure) return query;
    query.failure = StatusLine(QueryStatus(result), result.failure->detail);
    // Only a user stop is marked; every other failure kind leaves stopped false.
    query.stopped = result.failure->kind == QueryFailure::Kind::kStopped;
    observer.Note(ErrorLine(*query.failure));
    return query;
}

std::optional<Book> QueryChapters(TerminalObserver& observer, const Session& session,
                                  const std::string& address) {
    ChapterQuery query = QueryBookChapters(observer, session, address);
    if (query.failure) return std::nullopt;
    return std::move(query.book);
}

std::string ErrorLine(const std::string& reason) { return "vantrel-cli: " + reason; }

std::string StatusLine(const Text& status, const Text& detail) {
    std::string line = TextToUtf8(status);
    if (!detail.empty()) line += "（" + TextToUtf8(detail) + "）";
    return PrintableText(line);
}

}  // namespace vantrel
