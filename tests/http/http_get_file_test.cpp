/*
 * Runs HttpGetFile against a local TestHttpServer and reads the outcome from Transfer::result. It
 * checks the requests sent (HTTP/1.0, a fixed agent, redirects followed) and that an error page
 * returns as a body with its status. It also checks that a 64 MiB body reaches a sink in pieces of
 * at most 1 MiB, and that a progress callback or the sink can stop a transfer. Finally it checks
 * that the stall time-out counts idle time rather than total time, and that bad certificates,
 * closed ports and non-http addresses give nothing.
 */
#include "http/http_get_file.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <span>
#include <string>

#include "exchange_helpers.h"
#include "support/temporary_folder.h"
#include "support/test_http_server.h"
#include "support/text_literals.h"

namespace vantrel {
namespace {

using namespace std::chrono_literals;
using test::Ok;
using test::RecordedRequest;
using test::T;
using test::TestHttpServer;

// The byte at each offset can be computed on both sides, so the server never holds the whole body.
// For example, offset 40 gives 280 % 251 = 29.
char PatternByte(std::int64_t offset) { return static_cast<char>(offset * 7 % 251); }

// The server asks the generator to fill each chunk starting from that chunk's offset, up to
// generatedSize bytes.
test::Response PatternBody(std::int64_t size) {
    test::Response response;
    response.generatedSize = size;
    response.generator = [](std::int64_t offset, std::span<char> chunk) {
        for (char& byte : chunk) byte = PatternByte(offset++);
    };
    return response;
}

// Both the first request and the redirected one carry the same head lines, and the second asks for
// the Location target.
TEST(HttpGetFile, SendsHttp10WithItsOwnAgentAndFollowsRedirects) {
    TestHttpServer server;
    server.SetHandler([](const RecordedRequest& request) {
        return request.target == "/old.mp3" ? test::Redirect("/new.mp3") : Ok("mp3");
    });
    EXPECT_EQ(HttpGetFile(T(server.Url("/old.mp3"))), Bytes("mp3"));
    const auto requests = server.Requests();
    ASSERT_EQ(requests.size(), 2u);
    const std::string lines =
        "User-Agent: Mozilla/4.0 (compatible; MSIE 6.0; Windows NT 5.0)\r\nAccept: */*\r\n";
    EXPECT_EQ(requests[0].head, test::Head("GET /old.mp3 HTTP/1.0", server, lines));
    EXPECT_EQ(requests[1].head, test::Head("GET /new.mp3 HTTP/1.0", server, lines));
}

// A 404 still counts as a completed transfer. Its 15 bytes are the length of "no such chapter".
TEST(HttpGetFile, ReturnsAnErrorPageLikeAFileWithItsStatus) {
    TestHttpServer server;
    server.SetHandler([](const RecordedRequest&) {
        test::Response response = Ok("no such chapter", {{"Content-Type", "text/html"}});
        response.status = 404;
        response.reason = "Not Found";
        return response;
    });
    Transfer transfer;
    EXPECT_EQ(HttpGetFile(T(server.Url("/x.mp3")), &transfer), Bytes("no such chapter"));
    EXPECT_TRUE(transfer.result.completed()) << transfer.result.error;
    EXPECT_EQ(transfer.result.status, 404);
    EXPECT_EQ(transfer.result.bytes, 15);
    EXPECT_EQ(transfer.result.contentType, "text/html");
}

// 64 << 20 is 67,108,864 bytes. At most 1 MiB per piece, that is at least 64 pieces.
TEST(HttpGetFile, StreamsALargeBodyToAFileInBoundedPieces) {
    constexpr std::int64_t kSize = 64 << 20;
    TestHttpServer server;
    server.SetHandler([](const RecordedRequest&) { return PatternBody(kSize); });
    const test::TemporaryFolder folder;
    const auto path = folder.path() / "chapter.mp3";
    std::ofstream file(path, std::ios::binary);
    std::size_t largestPiece = 0;
    int pieces = 0;
    Transfer transfer;
    HttpGetFile(
        T(server.Url("/big.mp3")),
        [&](std::string_view piece) {
            largestPiece = std::max(largestPiece, piece.size());
            ++pieces;
            // The sink reports whether the write succeeded. A false return ends the transfer, as
            // the refused case below shows.
            return static_cast<bool>(
                file.write(piece.data(), static_cast<std::streamsize>(piece.size())));
        },
        &transfer);
    file.close();

    EXPECT_TRUE(transfer.result.completed()) << transfer.result.error;
    EXPECT_EQ(transfer.result.bytes, kSize);
    EXPECT_LE(largestPiece, std::size_t{1} << 20);
    EXPECT_GT(pieces, 64);
    ASSERT_EQ(static_cast<std::int64_t>(std::filesystem::file_size(path)), kSize);
    std::ifstream written(path, std::ios::binary);
    std::string content(1 << 20, '\0');
    // Reads the file back in 1 MiB blocks and samples every 4093rd byte of each block against
    // PatternByte at its absolute offset.
    for (std::int64_t offset = 0; offset < kSize; offset += content.size()) {
        written.read(content.data(), static_cast<std::streamsize>(content.size()));
        for (std::size_t i = 0; i < content.size(); i += 4093) {
            ASSERT_EQ(content[i], PatternByte(offset + static_cast<std::int64_t>(i))) << offset + i;
        }
    }
}

// The server is slowed to 2 MiB a second, so the 4 MiB body takes about two seconds. That leaves
// time to stop it before it ends.
TEST(HttpGetFile, StopsWhenTheSinkOrTheCallerSaysSo) {
    TestHttpServer server;
    server.SetHandler([](const RecordedRequest&) {
        test::Response response = PatternBody(4 << 20);
        response.bytesPerSecond = 2 << 20;
        return response;
    });

    Transfer cancelled;
    cancelled.onProgress = [](const TransferProgress& progress) {
        // The total is -1 before the length is known, and the announced 4 MiB after.
        EXPECT_EQ(progress.total == -1 || progress.total == (4 << 20), true) << progress.total;
        // Progress continues only while nothing has arrived. The first report with bytes returns
        // false, which makes the result cancelled and the body partial.
        return progress.received == 0;
    };
    const Bytes partial = HttpGetFile(T(server.Url("/a.mp3")), &cancelled);
    EXPECT_TRUE(cancelled.result.cancelled());
    EXPECT_FALSE(cancelled.result.completed());
    EXPECT_LT(partial.length(), 4 << 20);

    Transfer refused;
    // A sink that refuses the first piece ends the transfer. The result is neither completed nor
    // cancelled, and the byte count stays 0, because only accepted bytes are counted.
    HttpGetFile(
        T(server.Url("/b.mp3")), [](std::string_view) { return false; }, &refused);
    EXPECT_FALSE(refused.result.completed());
    EXPECT_FALSE(refused.result.cancelled());
    EXPECT_EQ(refused.result.bytes, 0);
}

TEST(HttpGetFile, ASlowButSteadyBodyOutlastsTheStallTime) {
    const test::ShortStall shortStall(300ms);
    TestHttpServer server;
    server.SetHandler([](const RecordedRequest&) {
        test::Response response = PatternBody(40'000);
        // The body takes about a second in all, more than three times the 300 ms stall limit. It
        // succeeds because data keeps arriving.
        response.bytesPerSecond = 40'000;  // a second in all, never idle for long
        return response;
    });
    Transfer transfer;
    EXPECT_EQ(HttpGetFile(T(server.Url("/slow.mp3")), &transfer).length(), 40'000);
    EXPECT_TRUE(transfer.result.completed()) << transfer.result.error;
}

// A status of 0 means no response was read. Because the secure server records no request, its
// certificate was rejected before any request was sent.
TEST(HttpGetFile, ChecksCertificatesAndRejectsWhatItCannotFetch) {
    TestHttpServer secure(TestHttpServer::Scheme::kHttps);
    secure.SetHandler([](const RecordedRequest&) { return Ok("secret"); });
    const std::string unused = "http://127.0.0.1:" + std::to_string(test::UnusedPort()) + "/x.mp3";
    for (const std::string& url :
         {secure.Url("/x.mp3"), unused, std::string(), std::string("not an address"),
          std::string("file:///etc/hostname")}) {
        SCOPED_TRACE(url);
        Transfer transfer;
        EXPECT_EQ(HttpGetFile(T(url), &transfer), Bytes());
        EXPECT_FALSE(transfer.result.completed());
        EXPECT_EQ(transfer.result.status, 0);
    }
    EXPECT_TRUE(secure.Requests().empty());
}

}  // namespace
}  // namespace vantrel
