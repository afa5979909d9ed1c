/*
 * Checks ActivityMonitor on a real widget. Run starts the body on another thread and disables the
 * controls until the finished signal. Stop reaches the body through both Report and the stop
 * signal. Shutdown releases a body that is waiting on a GUI-thread call. ServeUntil keeps the GUI
 * event loop turning, so that cross-thread signals and calls are delivered.
 */
#include "app/activity_monitor.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QPushButton>
#include <QSignalSpy>
#include <QWidget>
#include <atomic>
#include <thread>

#include "widget_test_support.h"

namespace vantrel::test {
namespace {

class ActivityMonitorTest : public testing::Test {
protected:
    void SetUp() override {
        EnsureApplication();
        window_ = std::make_unique<QWidget>();
        // Parented to window_, which owns and deletes it; the raw pointer is valid for the test's
        // length.
        button_ = new QPushButton(window_.get());
    }

    // Serves the GUI thread until done holds.
    static void ServeUntil(const std::function<bool()>& done) {
        while (!done()) QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    }

    std::unique_ptr<QWidget> window_;
    QPushButton* button_ = nullptr;
};

TEST_F(ActivityMonitorTest, RunsOneActivityAtATimeWithTheControlsOff) {
    ActivityMonitor monitor(*window_, {button_});
    QSignalSpy finished(&monitor, &ActivityMonitor::finished);
    std::atomic<bool> release = false;
    std::atomic<bool> ranOnAnotherThread = false;
    const auto guiThread = std::this_thread::get_id();
    // The body spins until release, so the activity is still running when the state checks below
    // are made.
    ASSERT_TRUE(monitor.Run([&] {
        ranOnAnotherThread = std::this_thread::get_id() != guiThread;
        while (!release) std::this_thread::yield();
    }));
    EXPECT_TRUE(monitor.running());
    EXPECT_FALSE(button_->isEnabled());
    // Run refuses rather than queues while an activity is under way.
    EXPECT_FALSE(monitor.Run([] {})) << "a second activity while one runs";
    release = true;
    ServeUntil([&finished] { return finished.count() == 1; });
    EXPECT_TRUE(ranOnAnotherThread);
    EXPECT_FALSE(monitor.running());
    EXPECT_TRUE(button_->isEnabled());
    // An activity that simply returns finishes with an empty text as the signal's argument.
    EXPECT_EQ(finished.at(0).at(0).toString(), QString());
}

TEST_F(ActivityMonitorTest, AStopReachesTheActivityThroughItsReportsAndItsSignal) {
    ActivityMonitor monitor(*window_, {button_});
    QSignalSpy finished(&monitor, &ActivityMonitor::finished);
    std::atomic<bool> reported = false;
    std::atomic<bool> stopSeen = false;
    monitor.Run([&] {
        reported = monitor.Report(ActivityProgress{});
        // Waits as a transfer would, until the user stops it.
        monitor.stopSignal().SleepFor(std::chrono::minutes(1));
        stopSeen = !monitor.Report(ActivityProgress{});
    });
    // Stopping is deferred until the progress dialog is up, so the stop goes through a shown
    // activity.
    ServeUntil([&] { return reported.load() && ShownProgressDialog() != nullptr; });
    monitor.Stop();
    ServeUntil([&finished] { return finished.count() == 1; });
    EXPECT_TRUE(stopSeen);
    EXPECT_FALSE(monitor.abandoned());
}

TEST_F(ActivityMonitorTest, ShutdownEndsAnActivityWaitingOnTheGuiThread) {
    auto monitor = std::make_unique<ActivityMonitor>(*window_, std::vector<QWidget*>{button_});
    std::atomic<bool> started = false;
    // Starts true, so that a false afterwards proves TryRun really returned false.
    std::atomic<bool> callRan = true;
    monitor->Run([&] {
        started = true;
        // The GUI thread never serves this call: it is shutting the monitor down.
        callRan = monitor->gui().TryRun([] {});
    });
    while (!started) std::this_thread::yield();
    // Shutdown must return even though this thread never serves the body's pending call.
    monitor->Shutdown();
    EXPECT_FALSE(callRan);
    monitor.reset();
}

}  // namespace
}  // namespace vantrel::test
