#pragma once

#include <optional>

#include "text/regex_object.h"
#include "text/shared_text.h"
#include "text/text.h"
#include "workflow/activity_observer.h"
#include "workflow/book.h"
#include "workflow/session.h"

namespace vantrel {

// Why a query listed no chapters.
struct QueryFailure {
    enum class Kind {
        kStopped,     // the user stopped it
        kFetch,       // the catalogue page did not arrive whole
        kNoChapters,  // the page arrived but lists no chapter
    };
    Kind kind = Kind::kFetch;
    Text reason{};  // in the user's words; empty when stopped or when nothing is listed
    Text detail{};  // the network library's own words, when it had any

    bool operator==(const QueryFailure&) const = default;
};

struct QueryResult {
    // Filled as far as the page allowed: the id always comes from the address, and a page
    // that failed gives no name, category or chapter.
    Book book;
    std::optional<QueryFailure> failure;
    // The page as received, for a caller that keeps it.
    SharedText page;

    bool listed() const { return !failure; }
};

// What a query can leave besides its result, for a caller that keeps it: the pattern objects
// it searches the page with, which then hold the page's matches, and the cookie list the
// site set with the page, written as the exchange writes it. Each may be left out.
struct QueryKeepers {
    RegexObject* category = nullptr;
    RegexObject* bookName = nullptr;
    RegexObject* chapters = nullptr;
    Text* cookies = nullptr;
};

// Fetches the catalogue page at address and reads the book out of it.
QueryResult QueryBook(const Text& address, const Session& session, ActivityObserver& observer,
                      const QueryKeepers& keepers = {});

// The book's id in its catalogue address: the text between "disp_" and ".htm".
Text BookIdFromAddress(const Text& address);

// "《name》 分类：category，共 N 章": a listed book in one line.
Text BookHeading(const Book& book);

// One line on how a query ended: the book, its category and its number of chapters, or why
// there are none.
Text QueryStatus(const QueryResult& result);

}  // namespace vantrel
