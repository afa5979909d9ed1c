#pragma once

#include <string>
#include <string_view>

#include "support/socket_fd.h"

namespace vantrel::test {

// A port on 127.0.0.1 where a client gets no answer at all, for tests of transfers that must
// end on request whatever the server does. Nothing runs behind it: the kernel does all there is.
class UnresponsiveListener {
public:
    enum class Silence {
        // The connection is made (the kernel queues it) but never read from: a request gets no
        // answer, and a TLS client waits for the server's hello for ever.
        kAfterConnecting,
        // The listen queue is full, so the kernel drops every further SYN: connecting hangs.
        kWhileConnecting,
    };

    explicit UnresponsiveListener(Silence silence);

    int port() const { return port_; }
    // "http://" or "https://", host and port, then path.
    std::string Url(std::string_view scheme, std::string_view path) const;

private:
    UniqueFd listener_;
    UniqueFd queued_;  // fills the queue of a kWhileConnecting listener
    int port_ = 0;
};

}  // namespace vantrel::test
