#include "workflow/book_query.h"

#include "text/text_number.h"
#include "workflow/globals.h"
#include "workflow/query_book.h"

namespace vantrel {

namespace {

// The last book's page goes before the next one is fetched, together with the searches
// that share it: a long book's page and its matches are tens of megabytes.
void ForgetLastPage() {
    gBookPageText = SharedText();
    gCategoryPattern->Reset();
    gBookNamePattern->Reset();
    gChapterPattern->Reset();
}

void KeepBook(const QueryResult& result, const Text& addressReadAgain) {
    gBookPageText = result.page;
    gBookId = BookIdFromAddress(addressReadAgain);
    gCategory = result.book.category;
    gBookName = result.book.name;
}

// Row k - 1 holds chapter k of this book only: an earlier book's rows go first.
void ListChapters(BookView& view, const Book& book) {
    view.ClearList();
    view.ReserveListRows(book.chapterCount);
    view.BeginListFill();
    for (gChapterIndex = 1; gChapterIndex <= book.chapterCount; ++gChapterIndex) {
        gInsertedRow = view.AppendListRow();
        view.SetListCellText(gChapterIndex - 1, 0, IntToText(gChapterIndex));
        view.SetListCellText(gChapterIndex - 1, 1, book.chapters.Name(gChapterIndex));
    }
    view.EndListFill();
}

}  // namespace

void OnQueryClicked(BookView& view, const Site& site) {
    OnQueryClicked(view, Session{.site = site});
}

void OnQueryClicked(BookView& view, const Session& session) {
    ForgetLastPage();
    const QueryResult result = QueryBook(view.ReadEditText(EditBox::kAddress), session, view,
                                         {.category = &*gCategoryPattern,
                                          .bookName = &*gBookNamePattern,
                                          .chapters = &*gChapterPattern,
                                          .cookies = &gBookPageCookies});
    KeepBook(result, view.ReadEditText(EditBox::kAddress));
    ListChapters(view, result.book);
    if (result.failure && result.failure->kind == QueryFailure::Kind::kFetch) {
        view.ShowStatusWithDetail(QueryStatus(result), result.failure->detail);
    } else {
        view.ShowStatus(QueryStatus(result));
    }
}

}  // namespace vantrel
