#include "workflow/book_query.h"

#include <utility>

#include "http/http_request.h"
#include "text/bytes_ops.h"
#include "text/code_page.h"
#include "text/regex_subject.h"
#include "text/text_between.h"
#include "text/text_number.h"
#include "text/text_search.h"
#include "workflow/globals.h"
#include "workflow/view_transfer.h"

namespace vantrel {

namespace {

const Text& CategoryPattern() {
    static const Text pattern = Utf8ToText("分类：(.*?)</li>");
    return pattern;
}

const Text& BookNamePattern() {
    static const Text pattern = Utf8ToText(R"(名称：<span class="red12"><strong>(.*?)</strong>)");
    return pattern;
}

const Text& ChapterPattern() {
    static const Text pattern(R"(htm">(.*?).mp3</a>)");
    return pattern;
}

// The last book's page goes before the next one is fetched, together with the searches
// that share it: a long book's page and its matches are tens of megabytes.
void ForgetLastPage() {
    gBookPageText = SharedText();
    gCategoryPattern->Reset();
    gBookNamePattern->Reset();
    gChapterPattern->Reset();
}

Text FetchCataloguePage(BookView& view, const Text& address, TransferResult& result) {
    Transfer transfer = TransferShownIn(view, ActivityProgress{});
    Bytes body = HttpRequest(
        address, {.method = kHttpGet, .returnedCookies = &gBookPageCookies, .transfer = &transfer});
    result = transfer.result;
    // A page the user stopped half-way is no page: reading chapters out of it would list
    // a book that is not all there.
    return result.cancelled ? Text() : BytesToText(std::move(body));
}

void ReadBookDetails(const RegexSubject& page) {
    gCategoryPattern->Create(CategoryPattern(), page);
    gCategory = gCategoryPattern->SubmatchText(1, 1);
    if (FindText(gCategory, Text(",")) != -1) gCategory = TextBefore(gCategory, Text(","));
    gBookNamePattern->Create(BookNamePattern(), page);
    gBookName = gBookNamePattern->SubmatchText(1, 1);
}

// The three patterns search one conversion of the page, which is gone before the list is
// filled: on a long book the page, its conversion and the rows are tens of megabytes each.
void SearchCataloguePage() {
    const RegexSubject page(gBookPageText);
    ReadBookDetails(page);
    gChapterPattern->Create(ChapterPattern(), page);
}

// Row k - 1 holds chapter k of this book only: an earlier book's rows go first.
void ListChapters(BookView& view) {
    const int chapterCount = gChapterPattern->MatchCount();
    view.ClearList();
    view.ReserveListRows(chapterCount);
    view.BeginListFill();
    for (gChapterIndex = 1; gChapterIndex <= chapterCount; ++gChapterIndex) {
        gInsertedRow = view.AppendListRow();
        view.SetListCellText(gChapterIndex - 1, 0, IntToText(gChapterIndex));
        view.SetListCellText(gChapterIndex - 1, 1, gChapterPattern->SubmatchText(gChapterIndex, 1));
    }
    view.EndListFill();
}

Text QueryStatus(const TransferResult& fetch, int chapterCount) {
    if (fetch.cancelled) return Utf8ToText("查询已停止");
    if (const Text failure = TransferFailure(fetch); !failure.empty()) {
        return Utf8ToText("查询失败：") + failure;
    }
    if (chapterCount == 0) return Utf8ToText("页面中没有章节列表");
    return Utf8ToText("《") + gBookName + Utf8ToText("》 分类：") + gCategory +
           Utf8ToText("，共 ") + IntToText(chapterCount) + Utf8ToText(" 章");
}

}  // namespace

void OnQueryClicked(BookView& view, const Site&) {
    ForgetLastPage();
    TransferResult fetch;
    gBookPageText = FetchCataloguePage(view, view.ReadEditText(EditBox::kAddress), fetch);
    gBookId = TextBetween(view.ReadEditText(EditBox::kAddress), Text("disp_"), Text(".htm"));
    SearchCataloguePage();
    ListChapters(view);
    view.ShowStatus(QueryStatus(fetch, gChapterPattern->MatchCount()));
}

}  // namespace vantrel
