#include "workflow/book_query.h"

#include <utility>

#include "text/bytes_ops.h"
#include "text/code_page.h"
#include "text/regex_subject.h"
#include "text/text_between.h"
#include "text/text_number.h"
#include "text/text_search.h"
#include "workflow/globals.h"
#include "workflow/page_fetch.h"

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

Text FetchCataloguePage(BookView& view, const Text& address, TryOutcome& outcome) {
    Bytes body;
    outcome = FetchPage(view, ActivityProgress{}, address,
                        {.method = kHttpGet, .returnedCookies = &gBookPageCookies}, body);
    // A page that did not arrive whole, or that the user stopped half-way, is no page:
    // reading chapters out of it would list a book that is not all there.
    return outcome.done() ? BytesToText(std::move(body)) : Text();
}

// The three patterns search the page in one walk through it, which converts a window of it
// at a time: on a long book the page and its matches are tens of megabytes each, and its
// whole conversion would be as much again.
void SearchCataloguePage() {
    RegexObject::CreateEach({{.object = *gCategoryPattern, .pattern = CategoryPattern()},
                             {.object = *gBookNamePattern, .pattern = BookNamePattern()},
                             {.object = *gChapterPattern, .pattern = ChapterPattern()}},
                            RegexSubject(gBookPageText));
    gCategory = gCategoryPattern->SubmatchText(1, 1);
    if (FindText(gCategory, Text(",")) != -1) gCategory = TextBefore(gCategory, Text(","));
    gBookName = gBookNamePattern->SubmatchText(1, 1);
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

void ShowQueryStatus(BookView& view, const TryOutcome& fetch, int chapterCount) {
    if (fetch.end == TryOutcome::End::kStopped) {
        view.ShowStatus(Utf8ToText("查询已停止"));
    } else if (!fetch.done()) {
        view.ShowStatusWithDetail(Utf8ToText("查询失败：") + fetch.reason, fetch.detail);
    } else if (chapterCount == 0) {
        view.ShowStatus(Utf8ToText("页面中没有章节列表"));
    } else {
        view.ShowStatus(Utf8ToText("《") + gBookName + Utf8ToText("》 分类：") + gCategory +
                        Utf8ToText("，共 ") + IntToText(chapterCount) + Utf8ToText(" 章"));
    }
}

}  // namespace

void OnQueryClicked(BookView& view, const Site&) {
    ForgetLastPage();
    TryOutcome fetch;
    gBookPageText = FetchCataloguePage(view, view.ReadEditText(EditBox::kAddress), fetch);
    gBookId = TextBetween(view.ReadEditText(EditBox::kAddress), Text("disp_"), Text(".htm"));
    SearchCataloguePage();
    ListChapters(view);
    ShowQueryStatus(view, fetch, gChapterPattern->MatchCount());
}

}  // namespace vantrel
