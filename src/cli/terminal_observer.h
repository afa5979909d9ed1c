#pragma once

#include <string_view>

#include "cli/terminal_progress.h"
#include "http/stop_signal.h"
#include "workflow/activity_observer.h"

namespace vantrel {

// A terminal run as the query and the download see it: progress goes to standard error,
// and the user stops the activity with a signal, which raises stop().
class TerminalObserver : public ActivityObserver {
public:
    explicit TerminalObserver(TerminalProgress& progress) : progress_(progress) {}

    bool ShowProgress(const ActivityProgress& progress) override {
        progress_.Show(progress);
        return !stop_.requested();
    }
    const StopSignal* stopSignal() override { return &stop_; }
    StopSignal& stop() { return stop_; }

    // Takes the live progress line away before output that follows the activity.
    void EndProgress() { progress_.Clear(); }
    // A line for the user on standard error, above the progress line.
    void Note(std::string_view line) { progress_.Note(line); }

private:
    TerminalProgress& progress_;
    StopSignal stop_;
};

}  // namespace vantrel
