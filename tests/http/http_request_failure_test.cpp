/*
 * Tests how HttpRequest and HttpGetFile fail. The cases are a refused connection, an address
 * without a host, a host no connection can reach, servers that stall, reset or close, and a page
 * without end. The checks cover the header block, cookies and post bytes that the caller's
 * pointers receive on each path, that no descriptors are left open, and that the page size limit
 * applies to pages but not to files.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <iterator>
#include <span>
#include <string>

#include "exchange_helpers.h"
#include "http/http_get_file.h"
#include "http/http_request.h"
#include "support/test_http_server.h"
#include "support/text_literals.h"

namespace vantrel {
namespace {

using namespace std::chrono_literals;
using test::RecordedRequest;
using test::T;
using test::TestHttpServer;

// Counts the entries in /proc/self/fd. The iterator's own descriptor is counted on every call, so
// two counts can be compared.
int OpenDescriptors() {
    const std::filesystem::directory_iterator entries("/proc/self/fd");
    return static_cast<int>(std::distance(begin(entries), end(entries)));
}

TEST(HttpRequestFailure, ARefusedConnectionGivesAnEmptyBodyAndKeepsNothingOpen) {
    const std::string url = "http://127.0.0.1:" + std::to_string(test::UnusedPort()) + "/p";
    // Calling once before counting means the kept handles are not mistaken for a leak.
    HttpRequest(T(url));  // the run's handles are made on first use and kept
    const int descriptorsBefore = OpenDescriptors();
    // Twenty attempts make a descriptor leaked on each one show up plainly in the count.
    for (int attempt = 0; attempt < 20; ++attempt) {
        Text cookies = T("a=1;");
        Text returnedCookies = T("old");
        Text returnedHeaders = T("old");
        Text headers = T("accept: text/html");
        Bytes postBytes;
        Transfer transfer;
        EXPECT_EQ(HttpRequest(T(url), {.method = kHttpPost,
                                       .postText = T("body"),
                                       .cookies = &cookies,
                                       .returnedCookies = &returnedCookies,
                                       .extraHeaders = &headers,
                                       .returnedHeaders = &returnedHeaders,
                                       .postBytes = &postBytes,
                                       .transfer = &transfer}),
                  Bytes());
        EXPECT_FALSE(transfer.result.completed());
        EXPECT_EQ(transfer.result.status, 0);
        // The header block is completed before connecting. The given line's name is capitalized,
        // then Referer is set to the address, Accept-Language is added, Content-Type is added for
        // a POST, and the sent cookies become the Cookie line.
        EXPECT_EQ(headers,
                  T("Accept: text/html\r\nReferer: " + url +
                    "\r\nAccept-Language: zh-cn\r\nContent-Type: application/x-www-form-urlencoded"
                    "\r\nCookie: a=1;"));
        EXPECT_EQ(postBytes, Bytes("body"));
        EXPECT_EQ(returnedHeaders, Text());
        EXPECT_EQ(cookies, T("a=1"));  // merged with the empty list no response brought
        // The merged list replaces the old text in returnedCookies.
        EXPECT_EQ(returnedCookies, T("a=1"));
    }
    EXPECT_LE(OpenDescriptors(), descriptorsBefore);
}

TEST(HttpRequestFailure, AnAddressWithoutAHostEndsBeforeTheBlockIsCompleted) {
    Text headers = T("accept: x\r\nnot a header");
    Text cookies = T("a=1");
    Text returnedCookies = T("old");
    Transfer transfer;
    EXPECT_EQ(HttpRequest(T("http://"), {.cookies = &cookies,
                                         .returnedCookies = &returnedCookies,
                                         .extraHeaders = &headers,
                                         .transfer = &transfer}),
              Bytes());
    // Only the well-formed given line survives. The block gets no Referer or other lines, and the
    // cookies are neither sent nor merged, so returnedCookies keeps "old".
    EXPECT_EQ(headers, T("Accept: x"));
    EXPECT_EQ(cookies, T("a=1"));
    EXPECT_EQ(returnedCookies, T("old"));
    EXPECT_FALSE(transfer.result.completed());
}

TEST(HttpRequestFailure, AHostNoConnectionCanReachFailsTheExchange) {
    // The query stands before any "/", so the host is read as "127.0.0.1?q=".
    Text headers;
    Transfer transfer;
    EXPECT_EQ(
        HttpRequest(T("http://127.0.0.1?q=/r"), {.extraHeaders = &headers, .transfer = &transfer}),
        Bytes());
    EXPECT_EQ(headers,
              T("Accept: */*\r\nReferer: http://127.0.0.1?q=/r\r\nAccept-Language: zh-cn"));
    EXPECT_FALSE(transfer.result.completed());
}

// The short stall limit ends each waiting case quickly. The body holds exactly what arrived: "abc"
// after a stall or reset at 3 bytes, nothing otherwise.
TEST(HttpRequestFailure, AServerThatMisbehavesYieldsWhatArrivedAndAnError) {
    const test::ShortStall shortStall(300ms);
    const struct {
        const char* what;
        std::int64_t stallAfterBytes;
        std::int64_t resetAfterBytes;
        bool closeWithoutResponse;
        const char* body;
    } cases[] = {
        {"stalls", 3, -1, false, "abc"},
        {"stalls before the body", 0, -1, false, ""},
        {"resets", -1, 3, false, "abc"},
        {"closes without answering", -1, -1, true, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TestHttpServer server;
        server.SetHandler([&c](const RecordedRequest&) {
            test::Response response = test::Ok("abcdef");
            response.stallAfterBytes = c.stallAfterBytes;
            response.resetAfterBytes = c.resetAfterBytes;
            response.closeWithoutResponse = c.closeWithoutResponse;
            return response;
        });
        Transfer transfer;
        EXPECT_EQ(HttpRequest(T(server.Url("/p")), {.transfer = &transfer}), Bytes(c.body));
        EXPECT_FALSE(transfer.result.completed());
        EXPECT_FALSE(transfer.result.cancelled());
    }
}

// The body is one byte over kLargestPage and ends only when the connection closes. As a page it
// fails with kTooLarge and gives no body. As a file it has no limit and reads to the end.
TEST(HttpRequestFailure, APageThatNeverEndsStopsAtTheLimitWhileAFileGoesOn) {
    TestHttpServer server;
    server.SetHandler([](const RecordedRequest&) {
        test::Response endless;
        endless.generatedSize = kLargestPage + 1;
        endless.generator = [](std::int64_t, std::span<char> chunk) {
            std::ranges::fill(chunk, 'x');
        };
        endless.announceLength = false;  // the body ends with the connection
        return endless;
    });
    Transfer page;
    EXPECT_EQ(HttpRequest(T(server.Url("/p")), {.transfer = &page}), Bytes());
    EXPECT_EQ(page.result.kind, TransferError::kTooLarge) << page.result.error;
    EXPECT_LE(page.result.bytes, kLargestPage);

    Transfer file;
    HttpGetFile(
        T(server.Url("/f.mp3")), [](std::string_view) { return true; }, &file);
    EXPECT_TRUE(file.result.completed()) << file.result.error;
    EXPECT_EQ(file.result.bytes, kLargestPage + 1);
}

}  // namespace
}  // namespace vantrel
