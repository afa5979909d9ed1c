#include "text/regex_search.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "support/text_literals.h"

namespace vantrel {
namespace {

using test::G;
using test::T;

constexpr RegexOptions kDefaults{.ignoreCase = true, .multiline = true, .global = true};

// A match as the search leaves it: where each group lies in the text's bytes, and the
// character offset a position search starts from.
struct FoundMatch {
    std::vector<std::optional<std::pair<std::uint32_t, std::uint32_t>>> groups;
    std::uint32_t firstIndex = 0;
    bool operator==(const FoundMatch&) const = default;
};

// Nothing when the search failed.
using Found = std::optional<std::vector<FoundMatch>>;

void PrintTo(const FoundMatch& match, std::ostream* out) {
    *out << "{at character " << match.firstIndex << ":";
    for (const auto& group : match.groups) {
        if (group) {
            *out << " [" << group->first << "," << group->second << ")";
        } else {
            *out << " unset";
        }
    }
    *out << "}";
}

Found Describe(const std::optional<RegexMatches>& matches) {
    if (!matches) return std::nullopt;
    std::vector<FoundMatch> found;
    for (int match = 0; match < matches->Count(); ++match) {
        FoundMatch& described = found.emplace_back();
        described.firstIndex = matches->FirstIndex(match);
        for (int group = 0; group <= matches->GroupCount(); ++group) {
            const auto span = matches->Group(match, group);
            described.groups.push_back(span ? std::optional(std::pair(span->begin, span->end))
                                            : std::nullopt);
        }
    }
    return found;
}

std::vector<Found> Search(const std::vector<RegexQuery>& queries, const Text& text,
                          std::size_t windowBytes) {
    RegexSubject subject(SharedText(text), windowBytes);
    std::vector<Found> found;
    for (const auto& matches : FindMatches(queries, subject)) found.push_back(Describe(matches));
    return found;
}

// The whole text in one window, which the engine sees as the complete subject it is.
std::vector<Found> SearchAtOnce(const std::vector<RegexQuery>& queries, const Text& text) {
    return Search(queries, text, std::max<std::size_t>(text.str().size(), 1));
}

struct WindowCase {
    const char* pattern;
    Text subject;
    std::size_t expectedMatches;
    RegexOptions options = kDefaults;
};

// Each case is searched with windows of every size from one byte to the whole subject, so
// that every edge falls at every place: inside a match, inside a possible match that fails,
// next to what a pattern looks behind at, between the two bytes of a character.
TEST(RegexSearch, FindsInWindowsWhatItFindsInTheWholeText) {
    const WindowCase cases[] = {
        // Possible matches that grow over several windows, then complete or fail.
        {R"(htm">(.*?).mp3</a>)",
         G("<a href=\"1.htm\">第1集.mp3</a>\r\n<A HREF=\"2.HTM\">第2集 上\r\n</a>尾.mp3</a>"
           "<a href=\"3.htm\">第3集 大结局.MP3</A>"),
         2},
        // Lookbehind, also one inside another, which looks further back than either.
        {"(?<=ab)c|(?<!a)d", T("abc xd ad abc"), 3},
        {"(?<=a(?<=ba)c)d", T("bacd xacd bacd"), 2},
        {R"(\bab\b)", T("ab cab ab_ ab"), 2},
        // ^ and $ at line ends, and $ without multi-line mode only at the very end.
        {R"(^\w+$)", T("ab\ncd\n\nef\n"), 3},
        {R"(\w+$)", T("ab\ncd"), 1, {.ignoreCase = true, .multiline = false, .global = true}},
        {R"(\w+$)", T("ab\n"), 0, {.ignoreCase = true, .multiline = false, .global = true}},
        // Empty matches move the next search on by one character, across an edge too.
        {R"(\d*)", G("a1中22"), 5},
        {"x*|b", T("bb"), 3},
        {"", G("中a"), 3},
        // Characters, and bytes that form none: the euro sign, a byte that never begins a
        // character, a first byte whose second cannot follow it, and one that ends the text.
        {"中.", G("中文中a中"), 2},
        {"a(.+?)b",
         T("a\xFF"
           "b a\x80"
           "b a\x81 b a\xB5\xDA"
           "b\x81"),
         4},
        {"(.)$", T("x\x81"), 1},
        // Case, and a search that stops at its first match.
        {"ABC", T("xAbC abc"), 2},
        {R"(\d+)", T("ab 123 45"), 1, {.ignoreCase = true, .multiline = true, .global = false}},
        // A pattern to which a window's start would be a new search.
        {R"(\Ga)", T("aab a"), 2},
        {"a(*COMMIT)b|c", T("c ac c"), 1},
    };
    for (const auto& c : cases) {
        const std::vector<RegexQuery> query{{.pattern = c.pattern, .options = c.options}};
        const Found atOnce = SearchAtOnce(query, c.subject)[0];
        ASSERT_TRUE(atOnce) << c.pattern;
        ASSERT_EQ(atOnce->size(), c.expectedMatches) << c.pattern;
        for (std::size_t window = 1; window <= c.subject.str().size(); ++window) {
            EXPECT_EQ(Search(query, c.subject, window)[0], atOnce)
                << c.pattern << " in windows of " << window;
        }
    }
}

// The catalogue patterns walk through one page together, each holding on to a different
// part of it: the names of the book, in the page's head, are found long before the last
// chapter.
TEST(RegexSearch, PatternsSearchingTogetherFindWhatEachFindsAlone) {
    std::string html =
        "<ul><li>分类：评书,袁阔成</li>\r\n"
        "<li>名称：<span class=\"red12\"><strong>三国演义</strong></span></li></ul>\r\n";
    // Links in lower and upper case, and some broken over two lines, which do not count.
    for (int k = 1; k <= 9; ++k) {
        const std::string n = std::to_string(k);
        const std::string links[] = {
            "<li><a href=\"" + n + ".htm\">第" + n + "集.mp3</a></li>\r\n",
            "<LI><A HREF=\"" + n + ".HTM\">第" + n + "集 下.MP3</A></LI>\r\n",
            "<li><a href=\"" + n + ".htm\">第" + n + "集\r\n</a> 尾声.mp3</a></li>\r\n"};
        html += links[k % 3];
    }
    const Text page = G(html);
    const std::vector<RegexQuery> queries{
        {.pattern = "分类：(.*?)</li>", .options = kDefaults},
        {.pattern = R"(名称：<span class="red12"><strong>(.*?)</strong>)", .options = kDefaults},
        {.pattern = R"(htm">(.*?).mp3</a>)", .options = kDefaults},
        {.pattern = R"(\G<)", .options = kDefaults},
    };
    std::vector<Found> alone;
    for (const RegexQuery& query : queries) alone.push_back(SearchAtOnce({query}, page)[0]);
    ASSERT_EQ(alone[0]->size(), 1u);
    ASSERT_EQ(alone[1]->size(), 1u);
    ASSERT_EQ(alone[2]->size(), 6u);
    ASSERT_EQ(alone[3]->size(), 1u);

    for (std::size_t window = 1; window <= 64; ++window) {
        EXPECT_EQ(Search(queries, page, window), alone) << "windows of " << window;
    }
}

TEST(RegexSearch, ASearchGivenUpInOneWindowIsGivenUpInMany) {
    const Text subject(std::string(5000, 'a') + "!");
    const std::vector<RegexQuery> query{{.pattern = "(a+)+$", .options = kDefaults}};
    EXPECT_EQ(SearchAtOnce(query, subject)[0], std::nullopt);
    EXPECT_EQ(Search(query, subject, 7)[0], std::nullopt);
}

}  // namespace
}  // namespace vantrel
