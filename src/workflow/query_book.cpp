#include "workflow/query_book.h"

#include <utility>
#include <vector>

#include "text/bytes_ops.h"
#include "text/code_page.h"
#include "text/regex_subject.h"
#include "text/text_between.h"
#include "text/text_number.h"
#include "text/text_search.h"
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

// The caller's pattern objects where it gave them, else the query's own.
struct Patterns {
    explicit Patterns(const QueryKeepers& keepers)
        : category(keepers.category ? *keepers.category : own[0]),
          bookName(keepers.bookName ? *keepers.bookName : own[1]),
          chapters(keepers.chapters ? *keepers.chapters : own[2]) {}

    RegexObject own[3];
    RegexObject& category;
    RegexObject& bookName;
    RegexObject& chapters;
};

// A page that did not arrive whole, or that the user stopped half-way, is no page: reading
// chapters out of it would list a book that is not all there.
std::optional<QueryFailure> FetchCataloguePage(ActivityObserver& observer,
                                               const NetworkOptions& network, const Text& address,
                                               Text* cookies, SharedText& page) {
    Bytes body;
    Text scratchCookies;
    const TryOutcome fetch = FetchPage(
        observer, network, ActivityProgress{}, address,
        {.method = kHttpGet, .returnedCookies = cookies ? cookies : &scratchCookies}, body);
    if (fetch.done()) {
        page = BytesToText(std::move(body));
        return std::nullopt;
    }
    if (fetch.end == TryOutcome::End::kStopped) {
        return QueryFailure{.kind = QueryFailure::Kind::kStopped};
    }
    return QueryFailure{
        .kind = QueryFailure::Kind::kFetch, .reason = fetch.reason, .detail = fetch.detail};
}

// The three patterns search the page in one walk through it, which converts a window of it
// at a time: on a long book the page and its matches are tens of megabytes each, and its
// whole conversion would be as much again.
void SearchCataloguePage(const SharedText& page, Patterns& patterns) {
    RegexObject::CreateEach({{.object = patterns.category, .pattern = CategoryPattern()},
                             {.object = patterns.bookName, .pattern = BookNamePattern()},
                             {.object = patterns.chapters, .pattern = ChapterPattern()}},
                            RegexSubject(page));
}

Text CategoryOf(const RegexObject& pattern) {
    const Text category = pattern.SubmatchText(1, 1);
    return FindText(category, Text(",")) != -1 ? TextBefore(category, Text(",")) : category;
}

// The names stay where the page holds them: a slice each, not a copy.
ChapterList ChaptersOf(const SharedText& page, const RegexObject& pattern) {
    const int count = pattern.MatchCount();
    std::vector<ChapterList::Slice> slices;
    slices.reserve(static_cast<std::size_t>(count));
    for (int match = 1; match <= count; ++match) {
        const auto span = pattern.SubmatchSpan(match, 1).value_or(RegexObject::ByteSpan{});
        slices.push_back(
            {static_cast<std::uint32_t>(span.offset), static_cast<std::uint32_t>(span.length)});
    }
    return ChapterList(page, 1, std::move(slices));
}

}  // namespace

Text BookIdFromAddress(const Text& address) {
    return TextBetween(address, Text("disp_"), Text(".htm"));
}

QueryResult QueryBook(const Text& address, const Session& session, ActivityObserver& observer,
                      const QueryKeepers& keepers) {
    QueryResult result;
    result.book.address = address;
    result.failure =
        FetchCataloguePage(observer, session.network, address, keepers.cookies, result.page);
    result.book.id = BookIdFromAddress(address);
    Patterns patterns(keepers);
    SearchCataloguePage(result.page, patterns);
    result.book.category = CategoryOf(patterns.category);
    result.book.name = patterns.bookName.SubmatchText(1, 1);
    result.book.chapters = ChaptersOf(result.page, patterns.chapters);
    result.book.chapterCount = result.book.chapters.size();
    if (!result.failure && result.book.chapterCount == 0) {
        result.failure = QueryFailure{.kind = QueryFailure::Kind::kNoChapters};
    }
    return result;
}

Text BookHeading(const Book& book) {
    return Utf8ToText("《") + book.name + Utf8ToText("》 分类：") + book.category +
           Utf8ToText("，共 ") + IntToText(book.chapterCount) + Utf8ToText(" 章");
}

Text QueryStatus(const QueryResult& result) {
    if (!result.failure) return BookHeading(result.book);
    switch (result.failure->kind) {
        case QueryFailure::Kind::kStopped:
            return Utf8ToText("查询已停止");
        case QueryFailure::Kind::kFetch:
            return Utf8ToText("查询失败：") + result.failure->reason;
        case QueryFailure::Kind::kNoChapters:
            break;
    }
    return Utf8ToText("页面中没有章节列表");
}

}  // namespace vantrel
