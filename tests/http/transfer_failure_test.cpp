#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <span>
#include <string>

#include "exchange_helpers.h"
#include "http/http_get_file.h"
#include "http/http_request.h"
#include "http/passing_failure.h"
#include "support/test_http_server.h"
#include "support/text_literals.h"
#include "support/unresponsive_listener.h"

namespace vantrel {
namespace {

using namespace std::chrono_literals;
using test::Ok;
using test::RecordedRequest;
using test::Response;
using test::T;
using test::TestHttpServer;

TransferResult Page(const std::string& url) {
    Transfer transfer;
    HttpRequest(T(url), {.transfer = &transfer});
    return transfer.result;
}

TransferResult File(
    const std::string& url, const BodySink& sink = [](std::string_view) { return true; }) {
    Transfer transfer;
    HttpGetFile(T(url), sink, &transfer);
    return transfer.result;
}

Response WithStatus(int status, std::string body = "status page") {
    Response response = Ok(std::move(body));
    response.status = status;
    response.reason = "Reason";
    return response;
}

Response Framed(std::string body, test::HeaderLines headers) {
    headers.emplace_back("Connection", "close");
    return Ok(std::move(body), std::move(headers));
}

// Answers each path with the response the table gives it.
class FailureKindTest : public ::testing::Test {
protected:
    FailureKindTest() {
        server_.SetHandler(
            [this](const RecordedRequest& request) { return responses_.at(request.target); });
    }

    std::string Serve(const std::string& path, Response response) {
        responses_[path] = std::move(response);
        return server_.Url(path);
    }

    std::map<std::string, Response> responses_;
    TestHttpServer server_;
};

TEST_F(FailureKindTest, StatusesAloneSayWhetherTryingAgainHelps) {
    const struct {
        int status;
        bool passing;
    } cases[] = {
        {200, false}, {206, false}, {403, false}, {404, false}, {408, true}, {429, true},
        {500, true},  {501, false}, {502, true},  {503, true},  {504, true}, {505, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.status);
        const std::string url = Serve("/" + std::to_string(c.status), WithStatus(c.status));
        for (const TransferResult& result : {Page(url), File(url)}) {
            EXPECT_TRUE(result.completed()) << result.error;
            EXPECT_EQ(result.kind, TransferError::kNone);
            EXPECT_EQ(result.status, c.status);
            EXPECT_EQ(IsPassingFailure(result), c.passing);
        }
    }
}

TEST_F(FailureKindTest, EachWayAnExchangeFailsHasItsKind) {
    const test::ScopedHttpTimeouts shortTimeouts({.connect = 300ms, .stall = 300ms});
    const test::UnresponsiveListener unreachable(
        test::UnresponsiveListener::Silence::kWhileConnecting);
    TestHttpServer secure(TestHttpServer::Scheme::kHttps);
    const std::string refusing = "http://127.0.0.1:" + std::to_string(test::UnusedPort()) + "/";
    Response stalls = Ok("abcdef");
    stalls.stallAfterBytes = 3;
    Response closes;
    closes.closeWithoutResponse = true;
    Response resets = Ok("abcdef");
    resets.resetAfterBytes = 3;
    const auto refuse = [](std::string_view) { return false; };
    Response huge;
    huge.generatedSize = kLargestPage + 1;
    huge.generator = [](std::int64_t, std::span<char> chunk) { std::ranges::fill(chunk, 'x'); };

    const struct {
        const char* what;
        std::function<TransferResult()> exchange;
        TransferError kind;
        bool passing;
    } cases[] = {
        {"connection refused", [&] { return Page(refusing); }, TransferError::kConnect, true},
        {"no connection in time", [&] { return File(unreachable.Url("http", "/f")); },
         TransferError::kConnectTimeout, true},
        {"stalled", [&] { return Page(Serve("/stalls", stalls)); }, TransferError::kStalled, true},
        {"closed without answering", [&] { return Page(Serve("/closes", closes)); },
         TransferError::kReset, true},
        {"reset in the body", [&] { return File(Serve("/resets", resets)); }, TransferError::kReset,
         true},
        {"fewer bytes than announced",
         [&] {
             return File(Serve("/short", Framed("abcde", {{"Content-Length", "10"}})));
         },
         TransferError::kCutShort, true},
        {"broken chunked body",
         [&] {
             return Page(Serve("/badchunk",
                               Framed("5\r\nabcde\r\nzz\r\n", {{"Transfer-Encoding", "chunked"}})));
         },
         TransferError::kCutShort, true},
        {"chunked body that ends early",
         [&] {
             return Page(
                 Serve("/endchunk", Framed("5\r\nabcde\r\n", {{"Transfer-Encoding", "chunked"}})));
         },
         TransferError::kCutShort, true},
        {"certificate not trusted", [&] { return File(secure.Url("/f")); }, TransferError::kTls,
         false},
        {"page larger than any page", [&] { return Page(Serve("/huge", huge)); },
         TransferError::kTooLarge, false},
        {"body refused", [&] { return File(Serve("/ok", Ok("abc")), refuse); },
         TransferError::kRefused, false},
        // A failing status decides, whatever happened to its body.
        {"busy, body refused", [&] { return File(Serve("/busy", WithStatus(503)), refuse); },
         TransferError::kRefused, true},
        {"not found, body cut short",
         [&] {
             Response response = Framed("abc", {{"Content-Length", "10"}});
             response.status = 404;
             return File(Serve("/gone", response));
         },
         TransferError::kCutShort, false},
        {"no such scheme", [&] { return File("file:///etc/hostname"); }, TransferError::kBadAddress,
         false},
        {"no host", [&] { return Page("http://"); }, TransferError::kBadAddress, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const TransferResult result = c.exchange();
        EXPECT_FALSE(result.completed());
        EXPECT_EQ(result.kind, c.kind) << result.error;
        EXPECT_EQ(IsPassingFailure(result), c.passing);
    }
}

TEST_F(FailureKindTest, ACancelIsNeverPassing) {
    Response slow = Ok(std::string(100'000, 'x'));
    slow.bytesPerSecond = 100'000;
    Transfer transfer;
    transfer.onProgress = [](const TransferProgress& progress) { return progress.received == 0; };
    HttpGetFile(T(Serve("/slow", slow)), &transfer);
    EXPECT_TRUE(transfer.result.cancelled());
    EXPECT_EQ(transfer.result.kind, TransferError::kCancelled);
    EXPECT_FALSE(IsPassingFailure(transfer.result));
}

TEST_F(FailureKindTest, RetryAfterComesFromTheLastResponse) {
    Response busy = WithStatus(503);
    busy.headers = {{"Retry-After", "7"}};
    Response movedWithPause = test::Redirect("/busy");
    movedWithPause.headers.emplace_back("Retry-After", "100");
    Serve("/busy", busy);
    Response moved = test::Redirect("/fine");
    moved.headers.emplace_back("Retry-After", "100");
    Serve("/fine", Ok("fine"));

    EXPECT_EQ(Page(Serve("/via", movedWithPause)).retryAfter, std::chrono::seconds(7));
    EXPECT_EQ(File(Serve("/to-fine", moved)).retryAfter, std::nullopt);
    EXPECT_EQ(File(server_.Url("/fine")).retryAfter, std::nullopt);
}

}  // namespace
}  // namespace vantrel
