#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "support/socket_fd.h"
#include "support/socket_stop_signal.h"

namespace vantrel::test {

// The plumbing of the test proxies, over non-blocking sockets; every wait ends when stop is
// raised.

// A connection to host:port, where every host is 127.0.0.1: tests may name hosts that no
// resolver knows, and the proxy reaches them all the same. Empty when the port refuses.
UniqueFd ConnectToTarget(std::string_view host, int port);

bool SendAll(int socket, std::string_view bytes, const StopSignal& stop);

// Appends what arrives to buffer until it holds `terminator` (the end of a head, say) or at
// least `count` bytes; false when the peer closes first or the stop comes.
bool ReceiveUntil(int socket, std::string_view terminator, std::string& buffer,
                  const StopSignal& stop);
bool ReceiveAtLeast(int socket, std::size_t count, std::string& buffer, const StopSignal& stop);

// Copies bytes both ways until either side closes, then returns.
void Relay(int client, int target, const StopSignal& stop);

}  // namespace vantrel::test
