#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "fake_resolver.h"
#include "http/http_get_file.h"
#include "http/http_request.h"
#include "http/passing_failure.h"
#include "http/stop_signal.h"
#include "support/text_literals.h"

namespace vantrel {
namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;
using test::T;

// Lookups still waiting when a test ends would hold their threads until the program exits.
class NameLookupTest : public ::testing::Test {
protected:
    ~NameLookupTest() override { test::ReleaseSlowLookups(); }
};

TEST_F(NameLookupTest, AStopDoesNotWaitForASlowLookup) {
    StopSignal stop;
    Clock::time_point requested;
    std::thread stopper([&] {
        std::this_thread::sleep_for(150ms);
        requested = Clock::now();
        stop.Request();
    });
    Transfer page;
    page.stop = &stop;
    HttpRequest(T("http://catalogue.slow.test/book"), {.transfer = &page});
    const Clock::duration took = Clock::now() - requested;
    stopper.join();

    // A guard against hangs: the lookup itself never ends before the test releases it.
    EXPECT_LT(took, 500ms);
    EXPECT_TRUE(page.result.cancelled());
    EXPECT_EQ(page.result.kind, TransferError::kCancelled);

    Transfer file;
    file.stop = &stop;
    HttpGetFile(T("http://media.slow.test/1.mp3"), &file);
    EXPECT_TRUE(file.result.cancelled());
}

TEST_F(NameLookupTest, ANameThatDoesNotResolveIsNotPassing) {
    Transfer page;
    HttpRequest(T("http://catalogue.unknown.test/book"), {.transfer = &page});
    Transfer file;
    HttpGetFile(T("http://media.unknown.test/1.mp3"), &file);
    for (const TransferResult& result : {page.result, file.result}) {
        EXPECT_EQ(result.kind, TransferError::kResolve) << result.error;
        EXPECT_FALSE(IsPassingFailure(result));
    }
}

}  // namespace
}  // namespace vantrel
