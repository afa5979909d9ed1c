#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "cli/cli_test_fixture.h"
#include "support/fixture_pages.h"
#include "support/test_http_proxy.h"
#include "support/test_socks_proxy.h"

namespace vantrel::test {
namespace {

namespace fs = std::filesystem;
using testing::Contains;
using testing::HasSubstr;
using testing::IsEmpty;

using ProxyOptionTest = CliTest;

std::vector<std::string> Targets(const TestHttpProxy& proxy) {
    std::vector<std::string> targets;
    for (const ProxiedRequest& request : proxy.Log()) {
        targets.push_back(request.method + " " + request.target);
    }
    return targets;
}

// Every exchange of a download goes through the proxy: a tunnel to the web host for the
// catalogue and the play pages, and each media file asked of it in absolute form.
void ExpectEveryRequestProxied(const TestHttpProxy& proxy, const FixtureSite& site, int chapters) {
    const std::vector<std::string> targets = Targets(proxy);
    EXPECT_THAT(targets, Contains("CONNECT " + site.webHost()));
    for (int number = 1; number <= chapters; ++number) {
        EXPECT_THAT(targets,
                    Contains("GET http://" + site.mediaHost() + MediaPath(site.book(), number)))
            << number;
    }
    // Nothing reached the media host but through the proxy.
    EXPECT_EQ(site.MediaRequests().size(), static_cast<std::size_t>(chapters));
    std::size_t proxiedMedia = 0;
    for (const std::string& target : targets) proxiedMedia += target.starts_with("GET ");
    EXPECT_EQ(proxiedMedia, static_cast<std::size_t>(chapters));
}

TEST_F(ProxyOptionTest, TheProxyOptionOrTheEnvironmentCarriesEveryRequest) {
    const FixtureSite& site = StartSite(SampleBook(2));
    {
        const TestHttpProxy proxy;
        const ChildOutcome run =
            Run({"download", url(), "--all", "--flat", "--force", "--proxy", proxy.Url()});
        EXPECT_EQ(run.exitStatus, 0) << run.err;
        ExpectEveryRequestProxied(proxy, site, 2);
    }
    {
        const TestHttpProxy proxy;
        const Environment environment = {{"http_proxy", proxy.Url()}, {"https_proxy", proxy.Url()}};
        const FixtureSite& again = StartSite(SampleBook(2));
        const ChildOutcome run =
            Run({"download", url(), "--all", "--flat", "--force"}, environment);
        EXPECT_EQ(run.exitStatus, 0) << run.err;
        ExpectEveryRequestProxied(proxy, again, 2);

        // --proxy '' goes straight to the site, whatever the environment says.
        const std::size_t before = proxy.Log().size();
        const ChildOutcome direct =
            Run({"download", url(), "--all", "--flat", "--force", "--proxy", ""}, environment);
        EXPECT_EQ(direct.exitStatus, 0) << direct.err;
        EXPECT_EQ(proxy.Log().size(), before);
        EXPECT_EQ(again.MediaRequests().size(), 4u);
    }
}

TEST_F(ProxyOptionTest, TheSettingsProxyServesUnlessTheOptionReplacesIt) {
    StartSite(SampleBook(1));
    const TestHttpProxy fromSettings;
    const TestSocksProxy fromOption;
    WriteSettings("proxy = \"" + fromSettings.Url() + "\"\n");
    EXPECT_EQ(Run({"list", url()}).exitStatus, 0);
    EXPECT_THAT(Targets(fromSettings), Contains("CONNECT " + site().webHost()));

    const std::size_t before = fromSettings.Log().size();
    const ChildOutcome run = Run({"list", url(), "--proxy", fromOption.Url("socks5h")});
    EXPECT_EQ(run.exitStatus, 0) << run.err;
    EXPECT_EQ(fromSettings.Log().size(), before);
    ASSERT_EQ(fromOption.Log().size(), 1u);
    EXPECT_EQ(fromOption.Log()[0].port, std::stoi(site().webHost().substr(10)));
}

TEST_F(ProxyOptionTest, AProxyThatRefusesIsNamedAsTheReason) {
    StartSite(SampleBook(1));
    const TestHttpProxy refusing({.behaviour = TestHttpProxy::Behaviour::kRefuse});
    const ChildOutcome run = Run({"list", url(), "--proxy", refusing.Url()});
    EXPECT_EQ(run.exitStatus, 1);
    EXPECT_THAT(run.out, IsEmpty());
    EXPECT_THAT(
        run.err,
        HasSubstr("无法连接代理服务器 (127.0.0.1:" + std::to_string(refusing.port()) + ")"));
    EXPECT_THAT(site().WebRequests(), IsEmpty());
}

}  // namespace
}  // namespace vantrel::test
