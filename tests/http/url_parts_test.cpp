#include "http/url_parts.h"

#include <gtest/gtest.h>

#include <optional>

#include "support/text_literals.h"

namespace vantrel {
namespace {

using test::T;

TEST(UrlParts, ReadHostPortAndPathFromTheAddressText) {
    const struct {
        const char* url;
        const char* host;
        const char* hostWithPort;
        int port;
        const char* path;
    } cases[] = {
        {"http://a.b.c:8080/x/y?z=1", "a.b.c", "a.b.c:8080", 8080, "/x/y?z=1"},
        {"HTTP://A.B.C/X", "a.b.c", "a.b.c", 80, "/X"},
        {"https://a.b.c", "a.b.c", "a.b.c", 443, "/"},
        {"HTTPS://A.B:444/p", "a.b", "a.b:444", 444, "/p"},
        {"a.b.c/x", "a.b.c", "a.b.c", 80, "/x"},
        // No scheme, but five characters "https" are enough for the default port.
        {"httpsa.b/x", "httpsa.b", "httpsa.b", 443, "/x"},
        {"http://a.b.c:/x", "a.b.c", "a.b.c:", 0, "/x"},
        {"http://a.b.c:8x/", "a.b.c", "a.b.c:8x", 8, "/"},
        // The query comes before any "/", so it is read as part of the host.
        {"http://a.b.c?q=/r", "a.b.c?q=", "a.b.c?q=", 80, "/r"},
        // A user name and password in front of the host.
        {"http://user:pass@a.b.c/x", "user", "user:pass@a.b.c", 0, "/x"},
        {"http://user:8pass@a.b.c/x", "user", "user:8pass@a.b.c", 8, "/x"},
        {"http://", "", "", 80, "//"},
        // Not starting with "https://": the host follows the first "http://" anywhere.
        {"ftp://x/?u=http://y.z/w", "y.z", "y.z", 80, "/w"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.url);
        EXPECT_EQ(UrlHost(T(c.url)), T(c.host));
        EXPECT_EQ(UrlHost(T(c.url), false, true), T(c.hostWithPort));
        EXPECT_EQ(UrlPort(T(c.url)), c.port);
        EXPECT_EQ(UrlPath(T(c.url)), T(c.path));
    }
}

TEST(UrlParts, CutTheHostDownToItsLastLabels) {
    const struct {
        const char* url;
        bool domainOnly;
        bool keepPort;
        std::optional<int> labelDepth;
        const char* host;
    } cases[] = {
        {"http://x.a.b.c:81/", true, false, std::nullopt, "b.c"},
        {"http://x.a.b.c:81/", true, true, std::nullopt, "b.c:81"},
        {"http://localhost/", true, false, std::nullopt, "localhost"},
        {"http://x.a.b.c/", false, false, 0, "b.c"},
        {"http://x.a.b.c/", false, false, 1, "a.b.c"},
        {"http://x.a.b.c/", true, false, 0, "c"},
        {"http://x.a.b.c/", true, false, 1, "b.c"},
        {"https://x.a.b.c/p", false, false, 0, "b.c"},
        {"http://x.a.b.c:81/", false, true, 0, "b.c:81"},
        {"http://x.a.b.c:81/", false, false, 0, "b.c"},
        {"http://b.c/", false, false, 0, "b.c"},
        {"http://b.c/", true, false, 0, "c"},
        {"http://x.a.b.c/", false, false, 5, "x.a.b.c"},
        {"http://x.a.b.c/", true, false, 5, "x.a.b.c"},
        {"http://x.a.b.c/", false, false, -2, "b.c"},
        {"localhost", false, false, 0, "localhost"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.url << " domainOnly " << c.domainOnly << " keepPort "
                                          << c.keepPort << " depth " << c.labelDepth.value_or(-99));
        EXPECT_EQ(UrlHost(T(c.url), c.domainOnly, c.keepPort, c.labelDepth), T(c.host));
    }
}

}  // namespace
}  // namespace vantrel
