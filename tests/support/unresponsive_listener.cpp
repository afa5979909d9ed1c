/*
 * Makes a loopback port that never answers. The constructor binds and listens. For
 * kWhileConnecting it fills the zero-length backlog at once with a connection of its own, kept in
 * queued_ for the object's life, so the kernel leaves every later client's SYN unanswered.
 */
#include "support/unresponsive_listener.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>

#include <cerrno>
#include <system_error>

#include "support/socket_listener.h"

namespace vantrel::test {

namespace {

[[noreturn]] void ThrowSystemError(const char* what) {
    throw std::system_error(errno, std::generic_category(), what);
}

// Returns once the kernel has put the connection into the listener's queue.
UniqueFd ConnectTo(int port) {
    UniqueFd socket(::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0));
    if (!socket) ThrowSystemError("socket");
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = htons(static_cast<std::uint16_t>(port));
    // The socket is non-blocking, so connect reports EINPROGRESS and the poll below awaits the
    // handshake for at most ten seconds.
    if (::connect(socket.get(), reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0 &&
        errno != EINPROGRESS) {
        ThrowSystemError("connect");
    }
    pollfd connected = {socket.get(), POLLOUT, 0};
    // Writability means the handshake finished and the connection sits in the queue; returning
    // earlier could let a test's client take the only slot.
    if (::poll(&connected, 1, 10'000) != 1) ThrowSystemError("connecting to fill the queue");
    return socket;
}

}  // namespace

UnresponsiveListener::UnresponsiveListener(Silence silence) : listener_(BindLoopbackSocket()) {
    // A backlog of 0 holds one connection; the kernel drops the SYN of any after it.
    const int backlog = silence == Silence::kWhileConnecting ? 0 : SOMAXCONN;
    if (::listen(listener_.get(), backlog) != 0) ThrowSystemError("listen");
    port_ = BoundPort(listener_.get());
    if (silence == Silence::kWhileConnecting) queued_ = ConnectTo(port_);
}

std::string UnresponsiveListener::Url(std::string_view scheme, std::string_view path) const {
    return std::string(scheme) + "://127.0.0.1:" + std::to_string(port_) + std::string(path);
}

}  // namespace vantrel::test
