#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>

#include "exchange_helpers.h"
#include "http/http_get_file.h"
#include "http/http_request.h"
#include "http/network_options.h"
#include "http/stop_signal.h"
#include "support/test_http_server.h"
#include "support/text_literals.h"

namespace vantrel {
namespace {

using test::Ok;
using test::T;

std::string Pattern(size_t size) {
    std::string body(size, '\0');
    for (size_t i = 0; i < size; ++i) body[i] = static_cast<char>('a' + i % 26);
    return body;
}

class LimitedTransferTest : public ::testing::Test {
protected:
    LimitedTransferTest() {
        server_.SetHandler([](const test::RecordedRequest&) { return Ok(Pattern(200'000)); });
    }
    test::TestHttpServer server_;
};

TEST_F(LimitedTransferTest, AHeldBackBodyArrivesWholeAndInOrder) {
    const NetworkOptions network{.proxy = "", .maxBytesPerSecond = 1'000'000};
    Transfer transfer;
    transfer.network = &network;
    const Bytes body = HttpGetFile(T(server_.Url("/f.mp3")), &transfer);
    EXPECT_TRUE(transfer.result.completed()) << transfer.result.error;
    EXPECT_EQ(body.view(), Pattern(200'000));
}

// At 1000 bytes a second the page would take minutes; the test's own time-out catches that.
TEST_F(LimitedTransferTest, PagesAreNeverHeldBack) {
    const NetworkOptions network{.proxy = "", .maxBytesPerSecond = 1'000};
    Transfer transfer;
    transfer.network = &network;
    const Bytes page = HttpRequest(T(server_.Url("/book.htm")), {.transfer = &transfer});
    EXPECT_TRUE(transfer.result.completed()) << transfer.result.error;
    EXPECT_EQ(page.length(), 200'000u);
}

TEST_F(LimitedTransferTest, AStopEndsTheWaitForTheBudget) {
    const NetworkOptions network{.proxy = "", .maxBytesPerSecond = 1'000};
    StopSignal stop;
    Transfer transfer;
    transfer.network = &network;
    transfer.stop = &stop;
    std::thread stopper([&stop] {
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        stop.Request();
    });
    const auto start = std::chrono::steady_clock::now();
    HttpGetFile(T(server_.Url("/f.mp3")), &transfer);
    const auto took = std::chrono::steady_clock::now() - start;
    stopper.join();
    EXPECT_EQ(transfer.result.kind, TransferError::kCancelled);
    EXPECT_TRUE(transfer.result.cancelled());
    EXPECT_LT(transfer.result.bytes, 10'000);
    // 200 s at the rate; a generous bound that only a stop left unnoticed could miss.
    EXPECT_LT(took, std::chrono::seconds(30));
}

}  // namespace
}  // namespace vantrel
