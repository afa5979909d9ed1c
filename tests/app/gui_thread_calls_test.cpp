#include "app/gui_thread_calls.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QObject>
#include <QThread>
#include <atomic>
#include <thread>

#include "widget_test_support.h"

namespace vantrel::test {
namespace {

class GuiThreadCallsTest : public testing::Test {
protected:
    void SetUp() override { EnsureApplication(); }

    // Lets the GUI thread answer calls until done holds.
    static void ServeUntil(const std::atomic<bool>& done) {
        while (!done) QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    }

    QObject context_;
};

TEST_F(GuiThreadCallsTest, RunsTheCallOnTheGuiThreadAndHandsBackItsResult) {
    GuiThreadCalls calls(context_);
    std::atomic<bool> done = false;
    Qt::HANDLE ranOn = nullptr;
    int result = 0;
    std::thread worker([&] {
        result = calls.Run([&ranOn] {
            ranOn = QThread::currentThreadId();
            return 42;
        });
        done = true;
    });
    ServeUntil(done);
    worker.join();
    EXPECT_EQ(result, 42);
    EXPECT_EQ(ranOn, QThread::currentThreadId());
    // On the GUI thread itself the call runs at once.
    EXPECT_EQ(calls.Run([] { return 7; }), 7);
}

TEST_F(GuiThreadCallsTest, ACutOffWakesAWaitingCallAndTurnsLaterOnesAway) {
    GuiThreadCalls calls(context_);
    std::atomic<bool> waiting = false;
    std::atomic<int> ran = 0;
    bool firstRan = true;
    bool laterRan = true;
    std::thread worker([&] {
        waiting = true;
        // Nobody serves this call: it waits until the GUI thread cuts the calls off.
        firstRan = calls.TryRun([&ran] { ++ran; });
        laterRan = calls.TryRun([&ran] { ++ran; });
        EXPECT_EQ(calls.Run([] { return 5; }), 0);
    });
    while (!waiting) std::this_thread::yield();
    calls.CutOff();
    worker.join();
    EXPECT_FALSE(firstRan);
    EXPECT_FALSE(laterRan);
    // The call queued before the cut-off must not run once events are served either.
    QCoreApplication::processEvents();
    EXPECT_EQ(ran, 0);
}

TEST_F(GuiThreadCallsTest, AThreadFindsTheCallsBoundToIt) {
    GuiThreadCalls calls(context_);
    EXPECT_EQ(GuiThreadCalls::OfThisThread(), nullptr);
    GuiThreadCalls* seen = nullptr;
    std::thread worker([&] {
        const GuiThreadCalls::ThreadBinding binding(calls);
        seen = GuiThreadCalls::OfThisThread();
    });
    worker.join();
    EXPECT_EQ(seen, &calls);
    EXPECT_EQ(GuiThreadCalls::OfThisThread(), nullptr);
}

}  // namespace
}  // namespace vantrel::test
