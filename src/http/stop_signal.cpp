/*
 * Keeps the stop flag and the list of registered wakers under one mutex. A request reaches threads
 * sleeping in SleepFor through the condition variable, and reaches registered Wakers through Wake.
 * Register wakes a waker at once if a stop came before it registered.
 */
#include "http/stop_signal.h"

#include <algorithm>

namespace vantrel {

void StopSignal::Request() {
    const std::lock_guard lock(mutex_);
    requested_ = true;
    // Wake runs with the mutex held, so Unregister cannot return while a Wake on that waker is
    // still running.
    for (Waker* waker : wakers_) waker->Wake();
    changed_.notify_all();
}

bool StopSignal::requested() const {
    const std::lock_guard lock(mutex_);
    return requested_;
}

void StopSignal::Reset() {
    const std::lock_guard lock(mutex_);
    requested_ = false;
}

bool StopSignal::SleepFor(std::chrono::milliseconds duration) const {
    std::unique_lock lock(mutex_);
    return !changed_.wait_for(lock, duration, [this] { return requested_; });
}

void StopSignal::Register(Waker& waker) const {
    const std::lock_guard lock(mutex_);
    wakers_.push_back(&waker);
    if (requested_) waker.Wake();
}

void StopSignal::Unregister(Waker& waker) const {
    const std::lock_guard lock(mutex_);
    std::erase(wakers_, &waker);
}

}  // namespace vantrel
