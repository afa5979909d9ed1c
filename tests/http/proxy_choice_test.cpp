#include "http/proxy_choice.h"

#include <gtest/gtest.h>

#include <list>
#include <optional>
#include <string>

#include "http/proxy_address.h"
#include "support/scoped_environment_variable.h"

namespace vantrel {
namespace {

using test::ScopedEnvironmentVariable;

TEST(ProxyUrlProblem, AcceptsTheFourSchemesAndSaysWhatIsWrongOtherwise) {
    const struct {
        const char* url;
        const char* problem;  // a word the problem must hold; null when fine
    } cases[] = {
        {"", nullptr},
        {"http://proxy:3128", nullptr},
        {"HTTPS://proxy.example:443/", nullptr},
        {"socks5://user:p%40ss@10.0.0.1:1080", nullptr},
        {"socks5h://[::1]:1080", nullptr},
        {"proxy.example:3128", nullptr},  // no scheme: http, as for curl
        {"ftp://proxy:21", "'ftp'"},
        {"socks4://proxy:1080", "'socks4'"},
        {"http://", "not a URL"},
        {"http://proxy:99999", "not a URL"},
        {"http://proxy:3128/path", "path"},
        {"http://proxy:3128/?q", "path"},
        {"http://pro xy:3128", "space"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.url);
        const std::string problem = ProxyUrlProblem(c.url);
        if (c.problem) {
            EXPECT_NE(problem.find(c.problem), std::string::npos) << problem;
        } else {
            EXPECT_EQ(problem, "");
        }
    }
}

TEST(ProxyHostPort, NamesTheProxyWithoutItsCredentials) {
    EXPECT_EQ(ProxyHostPort("http://user:secret@proxy.example:3128"), "proxy.example:3128");
    EXPECT_EQ(ProxyHostPort("socks5h://proxy.example"), "proxy.example");
    EXPECT_EQ(ProxyHostPort("proxy.example:8080"), "proxy.example:8080");
    EXPECT_EQ(ProxyHostPort("http://[::1]:1080"), "[::1]:1080");
    EXPECT_EQ(ProxyHostPort(""), "");
}

TEST(NoProxyListNames, MatchesNamesTheirSubdomainsAddressesAndRanges) {
    const struct {
        const char* list;
        const char* host;
        bool named;
    } cases[] = {
        {"example.com", "example.com", true},
        {"example.com", "www.EXAMPLE.com", true},
        {"example.com", "badexample.com", false},
        {".example.com", "example.com", true},
        {"*.example.com", "a.b.example.com", true},
        {"example.com.", "example.com", true},
        {"other.org, example.com", "example.com", true},
        {"other.org example.com", "example.com", true},
        {"other.org,,", "example.com", false},
        {"*", "anything.at.all", true},
        {"10.0.0.1", "10.0.0.1", true},
        {"10.0.0.1", "10.0.0.12", false},
        {"10.0.0.0/8", "10.200.3.4", true},
        {"10.0.0.0/8", "11.0.0.1", false},
        {"127.0.0.1/32", "127.0.0.1", true},
        {"10.0.0.0/33", "10.0.0.1", false},
        {"", "example.com", false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(NoProxyListNames(c.list, c.host), c.named) << c.list << " / " << c.host;
    }
}

class ProxyChoiceTest : public ::testing::Test {
protected:
    ProxyChoiceTest() {
        for (const char* name : {"http_proxy", "HTTP_PROXY", "https_proxy", "HTTPS_PROXY",
                                 "all_proxy", "ALL_PROXY", "no_proxy", "NO_PROXY"}) {
            cleared_.emplace_back(name, std::nullopt);
        }
    }
    std::list<ScopedEnvironmentVariable> cleared_;
};

TEST_F(ProxyChoiceTest, LowerCaseWinsThenTheSchemeThenAllProxy) {
    const NetworkOptions fromEnvironment;
    const ScopedEnvironmentVariable all("ALL_PROXY", "http://all:1");
    EXPECT_EQ(ChooseProxy(fromEnvironment, "https://site.example/a"), "http://all:1");
    const ScopedEnvironmentVariable upperHttps("HTTPS_PROXY", "http://upper:2");
    EXPECT_EQ(ChooseProxy(fromEnvironment, "https://site.example/a"), "http://upper:2");
    EXPECT_EQ(ChooseProxy(fromEnvironment, "http://site.example/a"), "http://all:1");
    const ScopedEnvironmentVariable lowerHttps("https_proxy", "http://lower:3");
    EXPECT_EQ(ChooseProxy(fromEnvironment, "HTTPS://site.example/a"), "http://lower:3");
    const ScopedEnvironmentVariable emptyHttp("http_proxy", "");  // empty counts as unset
    const ScopedEnvironmentVariable upperHttp("HTTP_PROXY", "http://upper:4");
    EXPECT_EQ(ChooseProxy(fromEnvironment, "http://site.example/a"), "http://upper:4");
    const ScopedEnvironmentVariable noProxy("NO_PROXY", "site.example");
    EXPECT_EQ(ChooseProxy(fromEnvironment, "http://media.site.example:8080/a"), "");
    const ScopedEnvironmentVariable lowerNoProxy("no_proxy", "other.example");
    EXPECT_EQ(ChooseProxy(fromEnvironment, "http://media.site.example/a"), "http://upper:4");

    EXPECT_EQ(ChooseProxy(NetworkOptions{.proxy = ""}, "http://other.example/"), "");
    EXPECT_EQ(ChooseProxy(NetworkOptions{.proxy = "socks5h://s:1"}, "http://other.example/"),
              "socks5h://s:1");
}

}  // namespace
}  // namespace vantrel
