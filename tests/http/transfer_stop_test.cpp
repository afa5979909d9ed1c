#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <string>
#include <thread>

#include "exchange_helpers.h"
#include "http/http_get_file.h"
#include "http/http_request.h"
#include "http/stop_signal.h"
#include "support/test_http_server.h"
#include "support/text_literals.h"
#include "support/unresponsive_listener.h"

namespace vantrel {
namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;
using test::RecordedRequest;
using test::T;
using test::TestHttpServer;
using test::UnresponsiveListener;

// The progress callback, the only other way in, is called about once a second while a server
// is silent; a stop that waited for it would take up to that long. Only a guard against
// hangs: the stop itself takes milliseconds.
constexpr auto kPromptly = 500ms;

using Exchange = std::function<void(Transfer&)>;

Exchange Request(const std::string& url) {
    return [url](Transfer& transfer) { HttpRequest(T(url), {.transfer = &transfer}); };
}

Exchange GetFile(const std::string& url) {
    return [url](Transfer& transfer) { HttpGetFile(T(url), &transfer); };
}

// Runs the exchange with a stop that another thread requests once it is under way, and
// returns how long the exchange took to end after the request.
Clock::duration TimeToStop(const Exchange& exchange, Transfer& transfer) {
    StopSignal stop;
    transfer.stop = &stop;
    Clock::time_point requested;
    std::thread stopper([&] {
        std::this_thread::sleep_for(150ms);
        requested = Clock::now();
        stop.Request();
    });
    exchange(transfer);
    const Clock::time_point ended = Clock::now();
    stopper.join();
    return ended - requested;
}

test::Response Trickle() {
    test::Response response;
    response.body = std::string(1 << 20, 'x');
    response.bytesPerSecond = 2'000;
    return response;
}

test::Response HeadOnly() {
    test::Response response;
    response.body = "never sent";
    response.stallAfterBytes = 0;
    return response;
}

TEST(TransferStop, EndsTheExchangeAtOnceWhateverTheServerDoes) {
    TestHttpServer server;
    server.SetHandler([](const RecordedRequest& request) {
        return request.target == "/trickle" ? Trickle() : HeadOnly();
    });
    const UnresponsiveListener silent(UnresponsiveListener::Silence::kAfterConnecting);
    const UnresponsiveListener unreachable(UnresponsiveListener::Silence::kWhileConnecting);
    TestHttpServer working;
    working.SetHandler([](const RecordedRequest&) { return test::Ok("ok"); });

    const struct {
        const char* what;
        Exchange exchange;
    } cases[] = {
        {"page, server silent", Request(silent.Url("http", "/p"))},
        {"file, server silent", GetFile(silent.Url("http", "/f.mp3"))},
        {"page, head then nothing", Request(server.Url("/head"))},
        {"file, trickling body", GetFile(server.Url("/trickle"))},
        {"page, connecting", Request(unreachable.Url("http", "/p"))},
        {"file, connecting", GetFile(unreachable.Url("http", "/f.mp3"))},
        {"page, TLS handshake", Request(silent.Url("https", "/p"))},
        {"file, TLS handshake", GetFile(silent.Url("https", "/f.mp3"))},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Transfer transfer;
        EXPECT_LT(TimeToStop(c.exchange, transfer), kPromptly);
        EXPECT_TRUE(transfer.result.cancelled());
        EXPECT_EQ(transfer.result.kind, TransferError::kCancelled);
        EXPECT_FALSE(transfer.result.completed());
        // Nothing of the stopped exchange is left to get in the way of the next one.
        EXPECT_EQ(HttpRequest(T(working.Url("/next"))), Bytes("ok"));
    }
}

TEST(TransferStop, AStopRequestedBeforehandSendsNothing) {
    TestHttpServer server;
    StopSignal stop;
    stop.Request();
    for (const Exchange& exchange : {Request(server.Url("/p")), GetFile(server.Url("/f.mp3"))}) {
        Transfer transfer;
        transfer.stop = &stop;
        exchange(transfer);
        EXPECT_TRUE(transfer.result.cancelled());
        EXPECT_EQ(transfer.result.kind, TransferError::kCancelled);
    }
    EXPECT_EQ(server.ConnectionCount(), 0);

    // Reset, the same signal lets the next activity run.
    stop.Reset();
    Transfer transfer;
    transfer.stop = &stop;
    HttpGetFile(T(server.Url("/f.mp3")), &transfer);
    EXPECT_TRUE(transfer.result.completed()) << transfer.result.error;
    EXPECT_EQ(transfer.result.status, 404);
}

}  // namespace
}  // namespace vantrel
