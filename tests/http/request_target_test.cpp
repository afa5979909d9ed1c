#include <gtest/gtest.h>

#include <string>

#include "exchange_helpers.h"
#include "http/http_get_file.h"
#include "http/http_request.h"
#include "support/test_http_server.h"
#include "support/text_literals.h"

namespace vantrel {
namespace {

using test::G;
using test::T;

// Both routines put the path on the request line the same way: as the caller wrote it, its
// escapes kept, apart from the bytes a request line cannot hold.
TEST(RequestTarget, IsThePathAsWrittenSaveBytesARequestLineCannotHold) {
    test::TestHttpServer server;
    server.SetHandler([](const test::RecordedRequest&) { return test::Ok("x"); });
    const struct {
        std::string path;
        std::string target;
    } cases[] = {
        {"/a b/1.mp3", "/a%20b/1.mp3"},
        {"/" + G("第1集").str() + ".mp3", "/%B5%DA1%BC%AF.mp3"},
        {"/a/../b/./c", "/a/../b/./c"},
        {"/Play/X.asp?Q=%C6%C0%41&r=%e4", "/Play/X.asp?Q=%C6%C0%41&r=%e4"},
        {"/x y/\xB0\xA1.htm?q=\xC6\xC0 1", "/x%20y/%B0%A1.htm?q=%C6%C0%201"},
        {"/tab\there\x7F", "/tab%09here%7F"},
        {"/p?a=1#part", "/p?a=1"},
        {"?q=1", "/"},  // no "/" after the host: the path is "/", the query goes with the port
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        const Text url = T("http://" + server.hostPort() + c.path);
        Transfer page;
        HttpRequest(url, {.transfer = &page});
        Transfer file;
        HttpGetFile(url, &file);
        EXPECT_TRUE(page.result.completed()) << page.result.error;
        EXPECT_TRUE(file.result.completed()) << file.result.error;
        const auto requests = server.Requests();
        ASSERT_GE(requests.size(), 2u);
        EXPECT_EQ(requests[requests.size() - 2].target, c.target);
        EXPECT_EQ(requests.back().target, c.target);
    }
}

}  // namespace
}  // namespace vantrel
