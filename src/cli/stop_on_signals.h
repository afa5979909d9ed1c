#pragma once

#include <signal.h>

#include <atomic>
#include <thread>

#include "http/stop_signal.h"

namespace vantrel {

// Turns SIGINT and SIGTERM into a request to stop: the running transfer ends, its part file
// goes, and the program ends the way it does after any activity, with its summary. A
// second signal ends the program at once, for a user who will not wait.
//
// No handler runs: the signals stay blocked and a thread of their own takes them with
// sigwait, where raising the stop signal is ordinary code.
class StopOnSignals {
public:
    // Blocks the signals in the calling thread, and so in every thread started after it:
    // construct it before any other thread exists.
    explicit StopOnSignals(StopSignal& stop);
    ~StopOnSignals();
    StopOnSignals(const StopOnSignals&) = delete;
    StopOnSignals& operator=(const StopOnSignals&) = delete;

    // The signal that asked to stop; 0 when none did.
    int received() const { return received_.load(); }

private:
    void Watch();

    StopSignal& stop_;
    sigset_t signals_{};
    sigset_t previousMask_{};
    std::atomic<int> received_{0};
    std::atomic<bool> ending_{false};
    std::thread watcher_;
};

}  // namespace vantrel
