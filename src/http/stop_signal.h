#pragma once

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <vector>

namespace vantrel {

// A request to stop, made from any thread, that the exchange or the pause running on another
// thread notices at once rather than at its next progress report: a transfer waiting on a
// silent server, a connect, a TLS handshake or a name lookup ends within milliseconds.
class StopSignal {
public:
    StopSignal() = default;
    StopSignal(const StopSignal&) = delete;
    StopSignal& operator=(const StopSignal&) = delete;

    // Any thread; wakes whatever waits on the signal.
    void Request();
    bool requested() const;
    // Ready for the next activity; only while nothing waits on the signal.
    void Reset();

    // Waits for duration, or less when a stop is requested; true when the whole duration
    // passed without one.
    bool SleepFor(std::chrono::milliseconds duration) const;

    // For the transfer that runs on a thread: wake is called (from the requesting thread) when
    // a stop is requested while it is registered, at once when one was requested already.
    class Waker {
    public:
        virtual void Wake() = 0;

    protected:
        ~Waker() = default;
    };
    void Register(Waker& waker) const;
    void Unregister(Waker& waker) const;

private:
    mutable std::mutex mutex_;
    mutable std::condition_variable changed_;
    mutable std::vector<Waker*> wakers_;
    bool requested_ = false;
};

}  // namespace vantrel
