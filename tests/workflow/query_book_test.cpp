#include "workflow/query_book.h"

#include <gtest/gtest.h>

#include "support/fixture_site.h"
#include "support/text_literals.h"
#include "workflow/globals.h"
#include "workflow/recording_observer.h"

namespace vantrel::test {
namespace {

Session SessionFor(const FixtureSite& site) {
    return Session{.site = {.webHost = Text(site.webHost()),
                            .mediaHost = Text(site.mediaHost()),
                            .downloadFolder = {}}};
}

// The core runs without the window's shared values: the pattern objects are not even
// constructed here, so a query that reached for one would crash, and the rest keep what
// earlier tests of the window left in them.
class SharedValuesWatch {
public:
    ~SharedValuesWatch() {
        EXPECT_FALSE(gChapterPattern.has_value());
        EXPECT_EQ(gBookId, bookId_);
        EXPECT_EQ(gBookPageText.text(), page_);
        EXPECT_EQ(gBookPageCookies, cookies_);
        EXPECT_EQ(gInsertedRow, insertedRow_);
        EXPECT_EQ(gChapterIndex, chapterIndex_);
    }

private:
    const Text bookId_ = gBookId;
    const Text page_ = gBookPageText.text();
    const Text cookies_ = gBookPageCookies;
    const int insertedRow_ = gInsertedRow;
    const int chapterIndex_ = gChapterIndex;
};

TEST(QueryBook, GivesTheBookAsAValue) {
    const SharedValuesWatch untouched;
    const FixtureSite site(SampleBook(3));
    RecordingObserver observer;
    const QueryResult result = QueryBook(T(site.CatalogueUrl()), SessionFor(site), observer);

    ASSERT_TRUE(result.listed());
    EXPECT_EQ(result.book.address, T(site.CatalogueUrl()));
    EXPECT_EQ(result.book.id, T("27417"));
    EXPECT_EQ(result.book.name, G("三国演义"));
    EXPECT_EQ(result.book.category, G("评书"));
    EXPECT_EQ(result.book.chapterCount, 3);
    EXPECT_EQ(result.book.chapters.firstNumber(), 1);
    for (int k = 1; k <= 3; ++k) {
        EXPECT_EQ(result.book.chapters.Name(k), G("第" + std::to_string(k) + "集"));
    }
    EXPECT_FALSE(result.book.chapters.Holds(4));
    EXPECT_EQ(QueryStatus(result), G("《三国演义》 分类：评书，共 3 章"));
    EXPECT_FALSE(observer.progress.empty());
}

TEST(QueryBook, SaysWhyNoChapterIsListed) {
    const SharedValuesWatch untouched;
    FixtureSite site(SampleBook(2));
    RecordingObserver observer;
    const Session session = SessionFor(site);
    const struct {
        const char* what;
        std::string address;
        QueryFailure::Kind kind;
        const char* status;
    } cases[] = {
        {"a page that is not there", "https://" + site.webHost() + "/yousheng/disp_1.htm",
         QueryFailure::Kind::kFetch, "查询失败：服务器返回错误 (HTTP 404)"},
        {"a page without chapters", "https://" + site.webHost() + "/empty/disp_2.htm",
         QueryFailure::Kind::kNoChapters, "页面中没有章节列表"},
    };
    site.ServeWebPage("/yousheng/disp_1.htm", ErrorResponse(404, "Not Found"));
    site.ServeWebPage("/empty/disp_2.htm", OkResponse("<html></html>", "text/html"));
    for (const auto& c : cases) {
        const QueryResult result = QueryBook(T(c.address), session, observer);
        ASSERT_TRUE(result.failure) << c.what;
        EXPECT_EQ(result.failure->kind, c.kind) << c.what;
        EXPECT_EQ(QueryStatus(result), G(c.status)) << c.what;
        EXPECT_EQ(result.book.chapterCount, 0) << c.what;
        // The id comes from the address whatever the page gave.
        EXPECT_FALSE(result.book.id.empty()) << c.what;
    }

    observer.keepGoing = [](const ActivityProgress&) { return false; };
    const QueryResult stopped = QueryBook(T(site.CatalogueUrl()), session, observer);
    ASSERT_TRUE(stopped.failure);
    EXPECT_EQ(stopped.failure->kind, QueryFailure::Kind::kStopped);
    EXPECT_EQ(QueryStatus(stopped), G("查询已停止"));
}

TEST(QueryBook, LeavesMatchesAndCookiesWithTheCallerWhenAsked) {
    const FixtureSite site(SampleBook(4));
    RecordingObserver observer;
    RegexObject category, bookName, chapters;
    Text cookies = T("stale=1");
    const QueryResult result = QueryBook(
        T(site.CatalogueUrl()), SessionFor(site), observer,
        {.category = &category, .bookName = &bookName, .chapters = &chapters, .cookies = &cookies});
    ASSERT_TRUE(result.listed());
    EXPECT_EQ(chapters.MatchCount(), 4);
    EXPECT_EQ(chapters.SubmatchText(4, 1), result.book.chapters.Name(4));
    EXPECT_EQ(bookName.SubmatchText(1, 1), result.book.name);
    // The exchange wrote the list the site set, which is none.
    EXPECT_TRUE(cookies.empty());
}

}  // namespace
}  // namespace vantrel::test
