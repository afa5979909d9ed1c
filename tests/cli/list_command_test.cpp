#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "cli/cli_test_fixture.h"
#include "support/test_http_server.h"

namespace vantrel::test {
namespace {

using testing::IsEmpty;
using testing::StartsWith;

using ListCommandTest = CliTest;

TEST_F(ListCommandTest, PrintsTheHeadingThenNumberTabNamePerChapter) {
    StartSite(SampleBook(3));
    const ChildOutcome run = Run({"list", url()});
    EXPECT_EQ(run.exitStatus, 0);
    EXPECT_EQ(run.out,
              "《三国演义》 分类：评书，共 3 章\n"
              "1\t第1集\n"
              "2\t第2集\n"
              "3\t第3集\n");
    EXPECT_THAT(run.err, IsEmpty());
}

TEST_F(ListCommandTest, JsonHoldsTheSameAsOneObject) {
    StartSite(SampleBook(2));
    const ChildOutcome run = Run({"list", "--json", url()});
    EXPECT_EQ(run.exitStatus, 0);
    const nlohmann::ordered_json expected = {
        {"book", "三国演义"},
        {"category", "评书"},
        {"chapters",
         {{{"number", 1}, {"name", "第1集"}, {"saved", false}},
          {{"number", 2}, {"name", "第2集"}, {"saved", false}}}},
    };
    // The order of the keys too, for readers that go by it.
    EXPECT_EQ(nlohmann::ordered_json::parse(run.out).dump(), expected.dump());
}

// A page controls the names: escape sequences must not reach the terminal, and a tab must
// not split a line into three fields. JSON can carry them as they are.
TEST_F(ListCommandTest, ControlCharactersInNamesNeverReachTheTerminalRaw) {
    FixtureBook book = SampleBook(1);
    book.chapters[0].name = "a\tb\x1b]0;owned\x07";
    StartSite(book);

    const ChildOutcome lines = Run({"list", url()});
    EXPECT_EQ(lines.exitStatus, 0);
    EXPECT_THAT(lines.out, testing::EndsWith("\n1\ta\uFFFDb\uFFFD]0;owned\uFFFD\n"));

    const ChildOutcome json = Run({"list", "--json", url()});
    EXPECT_EQ(nlohmann::json::parse(json.out)["chapters"][0]["name"], book.chapters[0].name);
}

TEST_F(ListCommandTest, AFailedQueryIsOneLineOnStandardErrorAndStatusOne) {
    StartSite(SampleBook(1));
    site().ServeWebPage("/yousheng/disp_1.htm", OkResponse("<html>empty</html>", "text/html"));
    const struct {
        std::string address;
        const char* error;
    } cases[] = {
        {"https://" + site().webHost() + "/yousheng/disp_404.htm",
         "vantrel-cli: 查询失败：服务器返回错误 (HTTP 404)\n"},
        {"https://" + site().webHost() + "/yousheng/disp_1.htm",
         "vantrel-cli: 页面中没有章节列表\n"},
        {"https://127.0.0.1:" + std::to_string(UnusedPort()) + "/yousheng/disp_1.htm",
         "vantrel-cli: 查询失败："},
    };
    for (const auto& c : cases) {
        const ChildOutcome run = Run({"list", c.address});
        EXPECT_EQ(run.exitStatus, 1) << c.address;
        EXPECT_THAT(run.out, IsEmpty()) << c.address;
        EXPECT_THAT(run.err, StartsWith(c.error)) << c.address;
        EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << run.err;
    }
}

}  // namespace
}  // namespace vantrel::test
