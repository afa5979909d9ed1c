#pragma once

#include <QObject>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <atomic>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "app/activity_progress_dialog.h"
#include "app/activity_thread.h"
#include "app/gui_thread_calls.h"
#include "app/progress_mailbox.h"
#include "http/stop_signal.h"
#include "workflow/book_view.h"
#include "workflow/transfer_rate_meter.h"

namespace vantrel {

// Runs the query or the download on the activity thread, one at a time, with the window's
// controls switched off and a progress dialog in front that lets the user stop it. The
// activity reports as often as it likes; the dialog shows the latest report some ten
// times a second, so a fast transfer is not slowed down by its own display.
//
// The dialog is not modal: Qt drops the window manager's request to close a window that a
// modal dialog blocks, and closing the window must stop the activity.
class ActivityMonitor : public QObject {
    Q_OBJECT

public:
    ActivityMonitor(QWidget& window, std::vector<QWidget*> controls);
    ~ActivityMonitor() override;

    // Stops a running activity and waits for its thread; the calls it makes to the GUI
    // thread are cut off first, since this thread answers none while it waits. For the
    // window's end, before the activity's view goes.
    void Shutdown();

    bool running() const { return running_; }

    // Starts activity and returns at once; false, starting nothing, while another activity
    // runs (a click queued before the controls went off must not start a second one).
    bool Run(std::function<void()> activity);

    // How the activity reaches the widgets from its thread.
    GuiThreadCalls& gui() { return gui_; }

    // Any thread. Keeps the report for the dialog; false once a stop was asked for.
    bool Report(const ActivityProgress& progress);
    // Raised when the user stops the activity, from the GUI thread.
    const StopSignal& stopSignal() const { return stop_; }

    // Takes the dialog out of the way while the activity shows a message box; the next
    // report brings it back.
    void StepAside();

    // Stops the running activity: its transfer ends at once.
    void Stop();
    // Stops it because the user is leaving: nobody is there to read its messages any more.
    void Abandon();
    // Whether the activity that runs, or ran last, was abandoned.
    bool abandoned() const { return abandoned_; }

signals:
    // The activity is over and its thread gone; failure says what escaped it, if anything.
    void finished(const QString& failure);

private:
    using Clock = ProgressMailbox::Clock;

    void EnableControls(bool enabled);
    void Refresh();
    void Display(Clock::time_point now);
    void Finish(const QString& failure);

    QWidget& window_;
    const std::vector<QWidget*> controls_;
    GuiThreadCalls gui_;
    StopSignal stop_;
    ProgressMailbox mailbox_;
    std::atomic<bool> running_ = false;
    bool abandoned_ = false;

    // While an activity runs.
    std::unique_ptr<ActivityProgressDialog> dialog_;
    QPointer<QWidget> focus_;
    QTimer refresh_;
    std::uint64_t shownSequence_ = 0;
    std::optional<ProgressMailbox::Reading> shown_;
    TransferRateMeter rate_;

    // Declared last: destroyed first, it waits for the thread while the rest still exists.
    ActivityThread thread_;
};

}  // namespace vantrel
