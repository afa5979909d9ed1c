#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "exchange_helpers.h"
#include "http/http_get_file.h"
#include "http/http_request.h"
#include "support/test_http_server.h"
#include "support/text_literals.h"

namespace vantrel {
namespace {

using test::Ok;
using test::RecordedRequest;
using test::Response;
using test::T;
using test::TestHttpServer;

constexpr std::string_view kFile = "0123456789";

// A file server that honours "Range: bytes=N-" as most do, and ignores it on /whole.
Response ServeFile(const RecordedRequest& request) {
    const std::string range = request.Header("Range");
    if (range.empty() || request.target == "/whole") {
        return Ok(std::string(kFile), {{"Content-Type", "audio/mpeg"}});
    }
    const std::size_t first = std::stoul(range.substr(range.find('=') + 1));
    Response partial = Ok(std::string(kFile.substr(first)), {{"Content-Type", "audio/mpeg"}});
    partial.status = 206;
    partial.reason = "Partial Content";
    partial.headers.emplace_back("Content-Range", "bytes " + std::to_string(first) + "-9/10");
    return partial;
}

// What the callbacks saw, in order: "head <status> <length> <range start> <type>", "body".
struct Seen {
    std::vector<std::string> events;
    std::string body;

    void Watch(Transfer& transfer) {
        transfer.onResponse = [this](const ResponseHead& head) {
            events.push_back("head " + std::to_string(head.status) + " " +
                             std::to_string(head.contentLength) + " " +
                             (head.rangeStart ? std::to_string(*head.rangeStart) : "-") + " " +
                             head.contentType);
            return true;
        };
    }
    BodySink Sink() {
        return [this](std::string_view chunk) {
            if (body.empty()) events.push_back("body");
            body.append(chunk);
            return true;
        };
    }
};

TEST(HttpGetFile, AsksForTheRestOfAFileFromAGivenByte) {
    TestHttpServer server;
    server.SetHandler(ServeFile);
    const struct {
        const char* path;
        std::int64_t firstByte;
        const char* rangeSent;
        const char* head;
        std::string_view body;
    } cases[] = {
        {"/f.mp3", 0, "", "head 200 10 - audio/mpeg", kFile},
        {"/f.mp3", 4, "bytes=4-", "head 206 6 4 audio/mpeg", kFile.substr(4)},
        {"/whole", 4, "bytes=4-", "head 200 10 - audio/mpeg", kFile},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.rangeSent);
        Seen seen;
        Transfer transfer;
        seen.Watch(transfer);
        HttpGetFile(T(server.Url(c.path)), seen.Sink(), &transfer, c.firstByte);
        EXPECT_TRUE(transfer.result.completed()) << transfer.result.error;
        EXPECT_EQ(seen.events, (std::vector<std::string>{c.head, "body"}));
        EXPECT_EQ(seen.body, c.body);
        const RecordedRequest request = server.Requests().back();
        EXPECT_EQ(request.Header("Range"), c.rangeSent);
        EXPECT_EQ(request.HeaderCount("Range"), *c.rangeSent ? 1 : 0);
    }
    EXPECT_EQ(server.Requests().back().head,
              test::Head("GET /whole HTTP/1.0", server,
                         "User-Agent: Mozilla/4.0 (compatible; MSIE 6.0; Windows NT 5.0)\r\n"
                         "Accept: */*\r\nRange: bytes=4-\r\n"));
}

TEST(ResponseHead, IsShownOnceForTheResponseThatCarriesTheBody) {
    TestHttpServer server;
    server.SetHandler([](const RecordedRequest& request) {
        if (request.target == "/moved") return test::Redirect("/f.mp3");
        if (request.target == "/empty") {
            Response empty;
            empty.status = 204;
            empty.reason = "No Content";
            return empty;
        }
        return ServeFile(request);
    });
    const struct {
        const char* what;
        std::function<void(Transfer&, const BodySink&)> exchange;
        std::vector<std::string> events;
    } cases[] = {
        {"file after a redirect",
         [&](Transfer& t, const BodySink& sink) {
             HttpGetFile(T(server.Url("/moved")), sink, &t, 2);
         },
         {"head 206 8 2 audio/mpeg", "body"}},
        {"redirect not followed",
         [&](Transfer& t, const BodySink&) {
             HttpRequest(T(server.Url("/moved")), {.noRedirect = true, .transfer = &t});
         },
         {"head 302 5 - "}},
        {"no body",
         [&](Transfer& t, const BodySink&) {
             HttpRequest(T(server.Url("/empty")), {.transfer = &t});
         },
         {"head 204 0 - "}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Seen seen;
        Transfer transfer;
        seen.Watch(transfer);
        c.exchange(transfer, seen.Sink());
        EXPECT_TRUE(transfer.result.completed()) << transfer.result.error;
        EXPECT_EQ(seen.events, c.events);
    }
}

TEST(ResponseHead, RefusedEndsTheExchangeBeforeAnyBodyByte) {
    TestHttpServer server;
    server.SetHandler(ServeFile);
    for (const bool emptyBody : {false, true}) {
        SCOPED_TRACE(emptyBody);
        bool bodySeen = false;
        Transfer transfer;
        transfer.onResponse = [](const ResponseHead&) { return false; };
        if (emptyBody) {
            HttpRequest(T(server.Url("/f.mp3")), {.method = kHttpHead, .transfer = &transfer});
        } else {
            HttpGetFile(
                T(server.Url("/f.mp3")), [&](std::string_view) { return bodySeen = true; },
                &transfer);
        }
        EXPECT_FALSE(bodySeen);
        EXPECT_FALSE(transfer.result.completed());
        EXPECT_EQ(transfer.result.kind, TransferError::kRefused);
        EXPECT_EQ(transfer.result.bytes, 0);
        EXPECT_EQ(transfer.result.status, 200);
    }
}

}  // namespace
}  // namespace vantrel
