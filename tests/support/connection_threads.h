#pragma once

#include <functional>
#include <list>
#include <memory>
#include <thread>

#include "support/socket_fd.h"
#include "support/socket_listener.h"
#include "support/socket_stop_signal.h"

namespace vantrel::test {

// Accepts connections on 127.0.0.1 and serves each on a thread of its own, for the test
// proxies. Destroying it raises the stop signal, which ends every wait of every connection,
// and joins the threads.
class ConnectionThreads {
public:
    using Serve = std::function<void(UniqueFd connection, const StopSignal& stop)>;

    explicit ConnectionThreads(Serve serve);
    ~ConnectionThreads();
    ConnectionThreads(const ConnectionThreads&) = delete;
    ConnectionThreads& operator=(const ConnectionThreads&) = delete;

    int port() const { return listener_.port(); }

private:
    struct Worker;
    void AcceptConnections();

    const Serve serve_;
    StopSignal stop_;
    const LoopbackListener listener_;
    std::list<std::unique_ptr<Worker>> workers_;  // touched only by the accepting thread
    std::thread acceptor_;                        // last: starts once the rest exists
};

}  // namespace vantrel::test
