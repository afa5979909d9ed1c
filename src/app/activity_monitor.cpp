#include "app/activity_monitor.h"

#include <algorithm>
#include <utility>

namespace vantrel {

namespace {

// Ten pictures a second: smooth enough for figures a person reads, and cheap. A repaint of
// the dialog costs the GUI thread several milliseconds, which at twenty a second took a
// measurable share of a two-core machine from a fast download.
constexpr std::chrono::milliseconds kRefreshInterval(100);

}  // namespace

ActivityMonitor::ActivityMonitor(QWidget& window, std::vector<QWidget*> controls)
    : window_(window), controls_(std::move(controls)), gui_(*this), thread_(*this) {
    refresh_.setInterval(kRefreshInterval);
    connect(&refresh_, &QTimer::timeout, this, &ActivityMonitor::Refresh);
}

ActivityMonitor::~ActivityMonitor() { Shutdown(); }

void ActivityMonitor::Shutdown() {
    gui_.CutOff();
    stop_.Request();
    thread_.Join();
}

bool ActivityMonitor::Run(std::function<void()> activity) {
    if (running()) return false;
    // Switching the controls off takes the focus from them; it goes back where it was.
    focus_ = window_.focusWidget();
    EnableControls(false);
    dialog_ = std::make_unique<ActivityProgressDialog>(&window_);
    connect(dialog_.get(), &ActivityProgressDialog::stopRequested, this, &ActivityMonitor::Stop);
    // The dialog appears with the first report, so a message box the activity shows before
    // it fetches anything does not flash it up and away again.
    mailbox_.Clear();
    shownSequence_ = 0;
    shown_.reset();
    stop_.Reset();
    abandoned_ = false;
    running_ = true;
    refresh_.start();
    thread_.Start(
        [this, activity = std::move(activity)] {
            const GuiThreadCalls::ThreadBinding bound(gui_);
            activity();
        },
        [this](const QString& failure) { Finish(failure); });
    return true;
}

bool ActivityMonitor::Report(const ActivityProgress& progress) {
    if (!running()) return true;  // not one of the monitor's activities: nothing to show
    mailbox_.Post(progress);
    return !stop_.requested();
}

void ActivityMonitor::StepAside() {
    if (!dialog_) return;
    dialog_->hide();
    shownSequence_ = mailbox_.LatestSequence();
}

void ActivityMonitor::Stop() {
    if (!running()) return;
    stop_.Request();
    dialog_->ShowStopping();
}

void ActivityMonitor::Abandon() {
    if (!running()) return;
    abandoned_ = true;
    Stop();
}

void ActivityMonitor::EnableControls(bool enabled) {
    for (QWidget* control : controls_) control->setEnabled(enabled);
}

void ActivityMonitor::Refresh() {
    const Clock::time_point now = Clock::now();
    std::optional<ProgressMailbox::Reading> reading = mailbox_.TakeNewer(shownSequence_);
    if (!reading) {
        // A pause before the next try counts down between reports.
        if (shown_ && shown_->progress.retryIn.count() > 0 && dialog_->isVisible()) Display(now);
        return;
    }
    shownSequence_ = reading->sequence;
    // Time spent behind a message box is not time spent transferring.
    if (!dialog_->isVisible()) {
        rate_.Restart(reading->bytesSoFar, now);
    } else {
        rate_.Sample(reading->bytesSoFar, now);
    }
    shown_ = std::move(reading);
    Display(now);
    dialog_->show();
}

void ActivityMonitor::Display(Clock::time_point now) {
    ActivityProgress progress = shown_->progress;
    if (progress.retryIn.count() > 0) {
        const auto waited =
            std::chrono::duration_cast<std::chrono::milliseconds>(now - shown_->postedAt);
        progress.retryIn = std::max(progress.retryIn - waited, std::chrono::milliseconds(1));
    }
    dialog_->Display(DescribeProgress(progress, rate_.bytesPerSecond()));
}

void ActivityMonitor::Finish(const QString& failure) {
    refresh_.stop();
    running_ = false;
    dialog_.reset();
    shown_.reset();
    EnableControls(true);
    if (focus_) focus_->setFocus();
    emit finished(failure);
}

}  // namespace vantrel
