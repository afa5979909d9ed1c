/*
 * Tests the query step. OnQueryClicked fetches the catalogue page named in the view's address box
 * and fills the view with one row per chapter: its number in column 0 and its name in column 1. It
 * also stores the book's id, category, name, page text and cookies in globals that later steps
 * read. WorkflowTest provides the fake view and a local site. Each test serves its pages with
 * ServeWebPage before clicking. A failed query still takes the id from the address, but it clears
 * the rows and book details.
 */
#include "workflow/book_query.h"

#include <gtest/gtest.h>

#include "support/fixture_pages.h"
#include "support/text_literals.h"
#include "text/regex_subject.h"
#include "text/text_number.h"
#include "workflow/workflow_test_fixture.h"

namespace vantrel::test {
namespace {

using BookQueryTest = WorkflowTest;

// Column 1 holds the chapter names; they are converted to UTF-8 so they can be compared with plain
// string literals.
std::vector<std::string> ListedNames(const FakeBookView& view) {
    std::vector<std::string> names;
    for (int row = 0; row < view.rows.size(); ++row) names.push_back(TextToUtf8(view.Cell(row, 1)));
    return names;
}

// The pages are written in UTF-8 for readability. They are served as the bytes Text keeps for
// them, with a gb2312 charset, which is what the query reads.
Response GbkPage(std::string_view utf8Html) {
    return OkResponse(Utf8ToText(utf8Html).str(), "text/html; charset=gb2312");
}

TEST_F(BookQueryTest, ListsEveryChapterAndKeepsTheBookDetails) {
    StartSite(SampleBook(3));
    OnQueryClicked(view(), SiteDescription());

    ASSERT_EQ(view().rows.size(), 3);
    for (int k = 1; k <= 3; ++k) {
        EXPECT_EQ(view().Cell(k - 1, 0), IntToText(k));
        EXPECT_EQ(view().Cell(k - 1, 1), G("第" + std::to_string(k) + "集"));
    }
    // The list is filled once per query, not once per row.
    EXPECT_EQ(view().listFills, 1);
    EXPECT_EQ(gBookId, T("27417"));
    EXPECT_EQ(gCategory, G("评书"));
    EXPECT_EQ(gBookName, G("三国演义"));
    EXPECT_EQ(gBookPageText, T(CataloguePage(site().book())));
    // With 3 rows the next chapter number is 4 and the last inserted row is index 2. A failed
    // query later resets the first to 1 but keeps the second.
    EXPECT_EQ(gChapterIndex, 4);
    EXPECT_EQ(gInsertedRow, 2);
    EXPECT_EQ(view().statuses.back(), G("《三国演义》 分类：评书，共 3 章"));
}

// The category stops at the first ASCII comma, and a leading comma leaves it empty. Tags match in
// any letter case. One ".mp3" suffix is cut in either case, so "abc.mp3.mp3" lists as "abc.mp3".
TEST_F(BookQueryTest, ReadsTheSitesMarkupToTheLetter) {
    StartSite(SampleBook(0));
    const struct {
        const char* category;
        const char* expectedCategory;
    } categories[] = {
        {"评书,经典,老", "评书"},
        {"评书", "评书"},
        {",经典", ""},
        {"评书，经典", "评书，经典"},  // a full-width comma does not cut
    };
    for (const auto& c : categories) {
        // Serving again at the same path replaces the previous case's page.
        site().ServeWebPage("/yousheng/disp_27417.htm",
                            GbkPage(std::string("<li>分类：") + c.category +
                                    "</li>\n"
                                    "<LI>名称：<SPAN class=\"red12\"><STRONG>书</STRONG></span>\n"
                                    "<a href=\"1.htm\">第1集.mp3</a>\n"
                                    "<A HREF=\"2.HTM\">第2集.MP3</A>\n"
                                    "<a href=\"3.htm\">abc.mp3.mp3</a>\n"));
        OnQueryClicked(view(), SiteDescription());
        EXPECT_EQ(gCategory, G(c.expectedCategory)) << c.category;
        EXPECT_EQ(gBookName, G("书"));
        EXPECT_EQ(ListedNames(view()), (std::vector<std::string>{"第1集", "第2集", "abc.mp3"}));
    }
}

// The list holds the page's own bytes: a name with a byte that forms no GBK character is
// listed as the site wrote it, so that the download asks for the file the site has.
TEST_F(BookQueryTest, ListsTheNamesAsThePageWritesThem) {
    StartSite(SampleBook(0));
    const struct {
        std::string page;
        std::vector<Text> names;
    } cases[] = {
        // ASCII only, and the last link ends the page.
        {"<a href=\"1.htm\">Part 1.mp3</a>\n<a href=\"2.htm\">Part 2.mp3</a>",
         {T("Part 1"), T("Part 2")}},
        // A byte that is no character, the euro sign, a first byte without its second.
        {"<a href=\"1.htm\">\xB5\xDA\xFFz.mp3</a><a href=\"2.htm\">\x80\x81.mp3</a>\n",
         {T("\xB5\xDA\xFFz"), T("\x80\x81")}},
    };
    for (const auto& c : cases) {
        // No charset is declared here, and the names must still come through byte for byte.
        site().ServeWebPage("/yousheng/disp_27417.htm", OkResponse(c.page, "text/html"));
        OnQueryClicked(view(), SiteDescription());
        std::vector<Text> listed;
        for (int row = 0; row < view().rows.size(); ++row) listed.push_back(view().Cell(row, 1));
        EXPECT_EQ(listed, c.names) << c.page;
        // The stored page text is the served bytes unchanged, whatever encoding they use.
        EXPECT_EQ(gBookPageText, T(c.page));
    }
}

// A long book's page is searched a window at a time: every chapter is listed, those cut by
// a window's edge too, and the book's details are found after thousands of chapters.
TEST_F(BookQueryTest, ListsEveryChapterOfAPageLongerThanAWindow) {
    StartSite(SampleBook(0));
    // 8000 chapters make the page longer than one search window. The category and name come only
    // after all of them, so they are found only in a later window.
    constexpr int kChapters = 8000;
    std::string html;
    for (int k = 1; k <= kChapters; ++k) {
        html += "<li><a href=\"/play/" + std::to_string(k) + ".htm\">第" + std::to_string(k) +
                "集 上下文.mp3</a></li>\n";
    }
    html +=
        "<li>分类：评书,经典</li>\n"
        "<li>名称：<span class=\"red12\"><strong>三国演义</strong></span></li>\n";
    site().ServeWebPage("/yousheng/disp_27417.htm", GbkPage(html));
    OnQueryClicked(view(), SiteDescription());

    // This guards the test itself: a page shorter than a window would not exercise the windowed
    // search at all.
    ASSERT_GT(gBookPageText.text().str().size(), RegexSubject::kWindowBytes);
    ASSERT_EQ(view().rows.size(), kChapters);
    for (int k = 1; k <= kChapters; ++k) {
        // ASSERT stops at the first wrong name rather than reporting up to 8000 failures. The
        // inner space of each name is kept.
        ASSERT_EQ(TextToUtf8(view().Cell(k - 1, 1)), "第" + std::to_string(k) + "集 上下文");
    }
    EXPECT_EQ(gCategory, G("评书"));
    EXPECT_EQ(gBookName, G("三国演义"));
}

// The id is the digits after "disp_" in the last path segment. A query string and a ".html" ending
// do not matter. A path without "disp_" gives an empty id, but the chapter is still listed.
TEST_F(BookQueryTest, TakesTheBookIdFromTheAddress) {
    StartSite(SampleBook(1));
    const struct {
        std::string path;
        const char* expectedId;
    } addresses[] = {
        {"/yousheng/disp_27417.htm?x=1", "27417"},
        {"/disp_27417.html", "27417"},
        {"/book/27417.htm", ""},
    };
    for (const auto& a : addresses) {
        // The page is registered without the query string, which is sent in the request but is not
        // part of the served path.
        site().ServeWebPage(a.path.substr(0, a.path.find('?')),
                            OkResponse(CataloguePage(site().book()), "text/html"));
        view().editBoxes[EditBox::kAddress] = Text("https://" + site().webHost() + a.path);
        OnQueryClicked(view(), SiteDescription());
        EXPECT_EQ(gBookId, T(a.expectedId)) << a.path;
        EXPECT_EQ(view().rows.size(), 1) << a.path;
    }
}

TEST_F(BookQueryTest, KeepsTheCookiesTheSiteSets) {
    StartSite(SampleBook(1));
    Response page = OkResponse(CataloguePage(site().book()), "text/html");
    page.headers.push_back({"Set-Cookie", "sid=42; path=/"});
    site().ServeWebPage("/yousheng/disp_27417.htm", page);
    OnQueryClicked(view(), SiteDescription());
    // Only the name=value pair of Set-Cookie is kept, and attributes such as path are dropped.
    EXPECT_EQ(gBookPageCookies, T("sid=42"));
}

TEST_F(BookQueryTest, ASecondQueryReplacesTheFirstBooksRows) {
    StartSite(SampleBook(5));
    OnQueryClicked(view(), SiteDescription());
    ASSERT_EQ(view().rows.size(), 5);
    site().ServeWebPage("/yousheng/disp_27417.htm",
                        GbkPage("<a href=\"1.htm\">甲.mp3</a>\n<a href=\"2.htm\">乙.mp3</a>\n"));
    OnQueryClicked(view(), SiteDescription());
    EXPECT_EQ(ListedNames(view()), (std::vector<std::string>{"甲", "乙"}));
    // The second book's rows are numbered again from 1, so row index 1 shows 2.
    EXPECT_EQ(view().Cell(1, 0), T("2"));
}

// The three cases are an unreachable port, an HTTP 404, and a page with no chapter list. The id
// still comes from each address.
TEST_F(BookQueryTest, AFailedQueryListsNothingAndSaysWhy) {
    StartSite(SampleBook(2));
    site().ServeWebPage("/yousheng/disp_404.htm", ErrorResponse(404, "Not Found"));
    site().ServeWebPage("/yousheng/disp_7.htm", GbkPage("<html><body>维护中</body></html>"));
    const struct {
        std::string address;
        const char* expectedId;
        const char* statusStart;
    } cases[] = {
        {"https://127.0.0.1:" + std::to_string(UnusedPort()) + "/yousheng/disp_1.htm", "1",
         "查询失败："},
        {"https://" + site().webHost() + "/yousheng/disp_404.htm", "404",
         "查询失败：服务器返回错误 (HTTP 404)"},
        {"https://" + site().webHost() + "/yousheng/disp_7.htm", "7", "页面中没有章节列表"},
    };
    for (const auto& c : cases) {
        // A successful query before each case proves that the failure clears the rows it left
        // behind.
        OnQueryClicked(view(), SiteDescription());  // a successful query first
        ASSERT_EQ(view().rows.size(), 2);
        view().editBoxes[EditBox::kAddress] = Text(c.address);
        OnQueryClicked(view(), SiteDescription());
        EXPECT_EQ(gBookId, T(c.expectedId)) << c.address;
        EXPECT_EQ(gCategory, Text()) << c.address;
        EXPECT_EQ(gBookName, Text()) << c.address;
        EXPECT_TRUE(view().rows.empty()) << c.address;
        EXPECT_EQ(gChapterIndex, 1) << c.address;
        EXPECT_EQ(gInsertedRow, 1) << "kept from the earlier query";
        // rfind with position 0 is a starts-with test, because the connection error's wording
        // after the colon can vary.
        EXPECT_EQ(TextToUtf8(view().statuses.back()).rfind(c.statusStart, 0), 0u)
            << TextToUtf8(view().statuses.back());
        // The catalogue address is put back so that the next case's first query succeeds.
        view().editBoxes[EditBox::kAddress] = Text(site().CatalogueUrl());
    }
}

}  // namespace
}  // namespace vantrel::test
