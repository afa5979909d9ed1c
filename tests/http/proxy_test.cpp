#include <gtest/gtest.h>

#include <chrono>
#include <initializer_list>
#include <list>
#include <optional>
#include <string>
#include <vector>

#include "exchange_helpers.h"
#include "http/http_get_file.h"
#include "http/http_request.h"
#include "http/network_options.h"
#include "http/passing_failure.h"
#include "support/scoped_environment_variable.h"
#include "support/test_http_proxy.h"
#include "support/test_http_server.h"
#include "support/test_socks_proxy.h"
#include "support/text_literals.h"

namespace vantrel {
namespace {

using namespace std::chrono_literals;
using test::Ok;
using test::RecordedRequest;
using test::ScopedEnvironmentVariable;
using test::T;
using test::TestHttpProxy;
using test::TestHttpServer;
using test::TestSocksProxy;

constexpr const char* kProxyVariables[] = {"http_proxy", "HTTP_PROXY", "https_proxy", "HTTPS_PROXY",
                                           "all_proxy",  "ALL_PROXY",  "no_proxy",    "NO_PROXY"};

// What an exchange gave: its body and its result.
struct Exchanged {
    std::string body;
    TransferResult result;
};

Exchanged Page(const std::string& url, const NetworkOptions* network) {
    Transfer transfer;
    transfer.network = network;
    const Bytes body = HttpRequest(T(url), {.transfer = &transfer});
    return {std::string(body.view()), transfer.result};
}

Exchanged File(const std::string& url, const NetworkOptions* network) {
    Transfer transfer;
    transfer.network = network;
    const Bytes body = HttpGetFile(T(url), &transfer);
    return {std::string(body.view()), transfer.result};
}

NetworkOptions Via(std::string proxy) { return NetworkOptions{.proxy = std::move(proxy)}; }

// The catalogue and play pages on an https host, the media on a plain one, as on the site,
// with every proxy variable of the environment cleared for the test.
class ProxyTest : public ::testing::Test {
protected:
    ProxyTest() {
        for (const char* name : kProxyVariables) cleared_.emplace_back(name, std::nullopt);
        pages_.SetHandler([](const RecordedRequest&) { return Ok("page"); });
        media_.SetHandler([](const RecordedRequest&) { return Ok("media"); });
    }

    std::string PageUrl() const { return pages_.Url("/book/1.htm"); }
    std::string MediaUrl() const { return media_.Url("/1.mp3"); }

    // Fetches a page and a file, and checks that both arrived.
    void FetchBoth(const NetworkOptions* network) {
        const Exchanged page = Page(PageUrl(), network);
        EXPECT_TRUE(page.result.completed()) << page.result.error;
        EXPECT_EQ(page.body, "page");
        const Exchanged file = File(MediaUrl(), network);
        EXPECT_TRUE(file.result.completed()) << file.result.error;
        EXPECT_EQ(file.body, "media");
    }

    std::vector<std::string> Tunnelled(const TestHttpProxy& proxy) const {
        std::vector<std::string> targets;
        for (const test::ProxiedRequest& request : proxy.Log()) {
            targets.push_back(request.method + " " + request.target);
        }
        return targets;
    }
    std::string PageConnect() const { return "CONNECT " + pages_.hostPort(); }
    std::string MediaGet() const { return "GET " + MediaUrl(); }

    std::list<ScopedEnvironmentVariable> cleared_;
    TestHttpServer pages_{TestHttpServer::Scheme::kHttps};
    TestHttpServer media_;
};

TEST_F(ProxyTest, AnHttpProxyTunnelsPagesAndPassesMediaOn) {
    const TestHttpProxy proxy;
    const NetworkOptions network = Via(proxy.Url());
    FetchBoth(&network);
    EXPECT_EQ(Tunnelled(proxy), (std::vector<std::string>{PageConnect(), MediaGet()}));
    // The server sees the media request as if it came straight from the client.
    ASSERT_EQ(media_.Requests().size(), 1u);
    EXPECT_EQ(media_.Requests()[0].target, "/1.mp3");
    EXPECT_EQ(media_.Requests()[0].Header("Proxy-Authorization"), "");
}

TEST_F(ProxyTest, SocksProxiesCarryBothAndSocks5hLeavesNamesToTheProxy) {
    const TestSocksProxy proxy;
    // socks5 resolves the host itself; socks5h hands the proxy a name no resolver knows.
    NetworkOptions network = Via(proxy.Url("socks5"));
    FetchBoth(&network);
    network = Via(proxy.Url("socks5h"));
    const Exchanged page =
        Page("https://book.test:" + std::to_string(pages_.port()) + "/book/1.htm", &network);
    EXPECT_TRUE(page.result.completed()) << page.result.error;
    const Exchanged file =
        File("http://media.test:" + std::to_string(media_.port()) + "/1.mp3", &network);
    EXPECT_TRUE(file.result.completed()) << file.result.error;

    const std::vector<test::SocksRequest> log = proxy.Log();
    ASSERT_EQ(log.size(), 4u);
    const struct {
        const char* host;
        bool byName;
        int port;
    } expected[] = {{"127.0.0.1", false, pages_.port()},
                    {"127.0.0.1", false, media_.port()},
                    {"book.test", true, pages_.port()},
                    {"media.test", true, media_.port()}};
    for (size_t i = 0; i < log.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(log[i].host, expected[i].host);
        EXPECT_EQ(log[i].byName, expected[i].byName);
        EXPECT_EQ(log[i].port, expected[i].port);
        EXPECT_EQ(log[i].reply, 0);
    }
}

TEST_F(ProxyTest, CredentialsInTheUrlReachTheProxy) {
    // "p@ss:w" percent-encoded in the URL, as a user must write it.
    const TestHttpProxy http({.user = "reader", .password = "p@ss:w"});
    NetworkOptions network = Via(http.Url("reader:p%40ss%3Aw@"));
    FetchBoth(&network);
    ASSERT_EQ(http.Log().size(), 2u);
    for (const test::ProxiedRequest& request : http.Log()) {
        EXPECT_EQ(request.authorization, "Basic cmVhZGVyOnBAc3M6dw==");
    }

    const TestSocksProxy socks({.user = "reader", .password = "p@ss:w"});
    network = Via(socks.Url("socks5h", "reader:p%40ss%3Aw@"));
    FetchBoth(&network);
    ASSERT_EQ(socks.Log().size(), 2u);
    EXPECT_EQ(socks.Log()[0].user, "reader");
}

TEST_F(ProxyTest, TheEnvironmentNamesTheProxyInEitherCase) {
    const NetworkOptions fromEnvironment;
    const struct {
        const char* variable;
        bool pages;  // https goes through the proxy
        bool media;  // http does
    } cases[] = {
        {"http_proxy", false, true},  {"HTTP_PROXY", false, true}, {"https_proxy", true, false},
        {"HTTPS_PROXY", true, false}, {"all_proxy", true, true},   {"ALL_PROXY", true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.variable);
        // A proxy of its own each time: curl would carry a tunnel over to the next exchange
        // through the same proxy, without a CONNECT to show for it.
        const TestHttpProxy proxy;
        const ScopedEnvironmentVariable set(c.variable, proxy.Url());
        FetchBoth(&fromEnvironment);
        std::vector<std::string> expected;
        if (c.pages) expected.push_back(PageConnect());
        if (c.media) expected.push_back(MediaGet());
        EXPECT_EQ(Tunnelled(proxy), expected);
    }
}

TEST_F(ProxyTest, NoProxyAnExplicitEmptyProxyAndNoOptionsGoDirect) {
    const TestHttpProxy proxy;
    const ScopedEnvironmentVariable all("ALL_PROXY", proxy.Url());
    const NetworkOptions fromEnvironment;
    for (const char* variable : {"no_proxy", "NO_PROXY"}) {
        SCOPED_TRACE(variable);
        const ScopedEnvironmentVariable bypass(variable, "example.com, 127.0.0.0/8");
        FetchBoth(&fromEnvironment);
    }
    const NetworkOptions off = Via("");
    FetchBoth(&off);
    FetchBoth(nullptr);  // callers that pass no options keep their direct connections
    EXPECT_TRUE(proxy.Log().empty());

    // An explicit proxy is used for every host, whatever no_proxy says.
    const ScopedEnvironmentVariable bypass("no_proxy", "*");
    const NetworkOptions explicitProxy = Via(proxy.Url());
    FetchBoth(&explicitProxy);
    EXPECT_EQ(proxy.Log().size(), 2u);
}

TEST_F(ProxyTest, AProxyIsNotKeptForTheNextExchange) {
    const TestHttpProxy proxy;
    const NetworkOptions network = Via(proxy.Url());
    FetchBoth(&network);
    const NetworkOptions direct = Via("");
    FetchBoth(&direct);
    FetchBoth(nullptr);
    EXPECT_EQ(proxy.Log().size(), 2u);
    EXPECT_EQ(pages_.Requests().size(), 3u);
    EXPECT_EQ(media_.Requests().size(), 3u);
}

TEST_F(ProxyTest, AProxyThatRefusesOrCannotBeReachedFailsAsTheProxy) {
    const test::ScopedHttpTimeouts shortTimeouts({.connect = 2000ms, .stall = 2000ms});
    const TestHttpProxy refusing({.behaviour = TestHttpProxy::Behaviour::kRefuse});
    const TestHttpProxy closing({.behaviour = TestHttpProxy::Behaviour::kCloseAtOnce});
    const TestHttpProxy wantsPassword({.user = "reader", .password = "secret"});
    const TestSocksProxy socksRefusing({.refuse = true});
    const TestSocksProxy socksWantsPassword({.user = "reader", .password = "secret"});
    const std::string unused = "127.0.0.1:" + std::to_string(test::UnusedPort());
    const struct {
        const char* what;
        std::string proxy;
        std::string hostPort;
        bool page;
    } cases[] = {
        {"CONNECT answered 403", refusing.Url(), "127.0.0.1:" + std::to_string(refusing.port()),
         true},
        {"CONNECT without credentials", wantsPassword.Url(),
         "127.0.0.1:" + std::to_string(wantsPassword.port()), true},
        {"media with a wrong password", wantsPassword.Url("reader:wrong@"),
         "127.0.0.1:" + std::to_string(wantsPassword.port()), false},
        {"CONNECT unanswered", closing.Url(), "127.0.0.1:" + std::to_string(closing.port()), true},
        {"nothing listens, page", "http://" + unused, unused, true},
        {"nothing listens, media", "http://" + unused, unused, false},
        {"nothing listens, socks5", "socks5://" + unused, unused, false},
        {"no such proxy host", "http://proxy.invalid:3128", "proxy.invalid:3128", false},
        {"SOCKS not allowed", socksRefusing.Url("socks5h"),
         "127.0.0.1:" + std::to_string(socksRefusing.port()), true},
        {"SOCKS wrong password", socksWantsPassword.Url("socks5", "reader:wrong@"),
         "127.0.0.1:" + std::to_string(socksWantsPassword.port()), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const NetworkOptions network = Via(c.proxy);
        const Exchanged exchanged = c.page ? Page(PageUrl(), &network) : File(MediaUrl(), &network);
        const TransferResult& result = exchanged.result;
        EXPECT_FALSE(result.completed());
        EXPECT_EQ(result.kind, TransferError::kProxy) << result.error;
        EXPECT_EQ(result.proxy, c.hostPort);
        EXPECT_FALSE(IsPassingFailure(result));
        EXPECT_EQ(result.error.find("secret"), std::string::npos);
    }
    EXPECT_TRUE(pages_.Requests().empty());
    EXPECT_TRUE(media_.Requests().empty());
}

}  // namespace
}  // namespace vantrel
