/*
 * Runs a watcher thread that waits for SIGINT and SIGTERM with sigwait and turns the first one
 * into a stop request. The constructor blocks the signals before starting the watcher, and the
 * destructor wakes and joins the watcher before restoring the previous mask.
 */
#include "cli/stop_on_signals.h"

#include <pthread.h>

#include <cstdlib>

#include "cli/exit_status.h"

namespace vantrel {

StopOnSignals::StopOnSignals(StopSignal& stop) : stop_(stop) {
    sigemptyset(&signals_);
    sigaddset(&signals_, SIGINT);
    sigaddset(&signals_, SIGTERM);
    // The previous mask is saved so the destructor can restore it.
    pthread_sigmask(SIG_BLOCK, &signals_, &previousMask_);
    // Started after blocking, so the watcher inherits the blocked mask.
    watcher_ = std::thread([this] { Watch(); });
}

StopOnSignals::~StopOnSignals() {
    // Set before the wake-up signal, so the watcher treats that SIGTERM as the end rather than a
    // stop.
    ending_ = true;
    // Wakes the watcher's sigwait; it sees that the program is ending and returns.
    pthread_kill(watcher_.native_handle(), SIGTERM);
    watcher_.join();
    pthread_sigmask(SIG_SETMASK, &previousMask_, nullptr);
}

void StopOnSignals::Watch() {
    for (;;) {
        int signalNumber = 0;
        // A failing sigwait also ends the watcher.
        if (sigwait(&signals_, &signalNumber) != 0 || ending_) return;
        // The first signal stores its number and requests a stop. A second finds a nonzero value
        // and exits at once: a second SIGINT gives 130.
        if (received_.exchange(signalNumber) != 0) std::_Exit(ExitStatusAfterSignal(signalNumber));
        stop_.Request();
    }
}

}  // namespace vantrel
