/*
 * Gives the test proxies their socket plumbing. ConnectToTarget opens the onward connection to a
 * loopback port. SendAll and the two receive helpers carry a proxy's handshake. Relay then hands
 * both sockets to two Splice objects, one per direction, until a side closes. The helpers retry
 * calls that fail with EINTR or EAGAIN by waiting on the StopSignal for readiness, so a raised
 * stop ends any of them with failure.
 */
#include "support/tunnel_relay.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <array>
#include <cerrno>

namespace vantrel::test {
namespace {

bool IsRetryable(int error) { return error == EINTR || error == EAGAIN || error == EWOULDBLOCK; }

// Up to buffer.size() bytes once some are there; 0 when the peer closed or the stop came.
std::size_t ReceiveSome(int socket, char* buffer, std::size_t size, const StopSignal& stop) {
    for (;;) {
        const ssize_t received = ::recv(socket, buffer, size, 0);
        if (received >= 0) return static_cast<std::size_t>(received);
        // A would-block error waits for input and tries again; any other error, or a stop while
        // waiting, reads as the peer having closed.
        if (!IsRetryable(errno) || !stop.WaitFor(socket, POLLIN)) return 0;
    }
}

}  // namespace

UniqueFd ConnectToTarget(std::string_view, int port) {
    UniqueFd socket(::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0));
    if (!socket) return socket;
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = htons(static_cast<std::uint16_t>(port));
    // The socket is still blocking here, so connect returns only once the handshake is done or
    // refused.
    if (::connect(socket.get(), reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
        return UniqueFd();
    }
    // No Nagle delay, so a short handshake reply reaches the client at once.
    const int on = 1;
    ::setsockopt(socket.get(), IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
    // Non-blocking from here on, which the retry-and-wait loops below rely on.
    const int flags = ::fcntl(socket.get(), F_GETFL);
    ::fcntl(socket.get(), F_SETFL, flags | O_NONBLOCK);
    return socket;
}

bool SendAll(int socket, std::string_view bytes, const StopSignal& stop) {
    while (!bytes.empty()) {
        // MSG_NOSIGNAL makes a send to a closed peer fail with EPIPE rather than raise SIGPIPE,
        // which would end the test process. A partial send drops what went out and loops on the
        // rest.
        const ssize_t sent = ::send(socket, bytes.data(), bytes.size(), MSG_NOSIGNAL);
        if (sent >= 0) {
            bytes.remove_prefix(static_cast<std::size_t>(sent));
        } else if (!IsRetryable(errno) || !stop.WaitFor(socket, POLLOUT)) {
            return false;
        }
    }
    return true;
}

bool ReceiveUntil(int socket, std::string_view terminator, std::string& buffer,
                  const StopSignal& stop) {
    std::array<char, 4096> chunk;
    // Bytes already in buffer count, and anything read past the terminator stays in buffer for the
    // caller.
    while (buffer.find(terminator) == std::string::npos) {
        const std::size_t received = ReceiveSome(socket, chunk.data(), chunk.size(), stop);
        if (received == 0) return false;
        buffer.append(chunk.data(), received);
    }
    return true;
}

bool ReceiveAtLeast(int socket, std::size_t count, std::string& buffer, const StopSignal& stop) {
    std::array<char, 4096> chunk;
    while (buffer.size() < count) {
        const std::size_t received = ReceiveSome(socket, chunk.data(), chunk.size(), stop);
        if (received == 0) return false;
        buffer.append(chunk.data(), received);
    }
    return true;
}

// One direction of the relay: bytes move from socket to socket through a pipe, never
// through the proxy's memory, so that the proxy costs the client as little as it can.
class Splice {
public:
    Splice(int from, int to) : from_(from), to_(to) {
        int ends[2];
        if (::pipe2(ends, O_CLOEXEC | O_NONBLOCK) == 0) {
            read_ = UniqueFd(ends[0]);
            write_ = UniqueFd(ends[1]);
            ::fcntl(write_.get(), F_SETPIPE_SZ, kPipeSize);
        }
    }
    explicit operator bool() const { return static_cast<bool>(read_); }

    // Moves what is ready; false once the sending side closed or either side failed.
    bool Move(const StopSignal& stop) {
        // At most kPipeSize bytes per call. EAGAIN only means nothing is ready yet, so the relay
        // keeps going, while 0 means the sender closed.
        const ssize_t moved = ::splice(from_, nullptr, write_.get(), nullptr, kPipeSize,
                                       SPLICE_F_MOVE | SPLICE_F_NONBLOCK);
        if (moved < 0) return IsRetryable(errno);
        if (moved == 0) return false;
        // The pipe is drained fully before the next read, waiting for room on the receiving
        // socket, so no bytes stay in it between calls.
        for (ssize_t left = moved; left > 0;) {
            const ssize_t sent =
                ::splice(read_.get(), nullptr, to_, nullptr, static_cast<size_t>(left),
                         SPLICE_F_MOVE | SPLICE_F_NONBLOCK);
            if (sent > 0) {
                left -= sent;
            } else if (sent == 0 || !IsRetryable(errno) || !stop.WaitFor(to_, POLLOUT)) {
                return false;
            }
        }
        return true;
    }

private:
    static constexpr int kPipeSize = 1 << 20;
    int from_, to_;
    UniqueFd read_, write_;
};

void Relay(int client, int target, const StopSignal& stop) {
    Splice up(client, target), down(target, client);
    if (!up || !down) return;
    for (;;) {
        // Rebuilt each round because poll writes revents. A hang-up or error also sets revents,
        // and the Move that follows sees the close or failure and ends the relay.
        pollfd fds[] = {{client, POLLIN, 0}, {target, POLLIN, 0}};
        if (!stop.WaitForAny(fds)) return;
        if (fds[0].revents && !up.Move(stop)) return;
        if (fds[1].revents && !down.Move(stop)) return;
    }
}

}  // namespace vantrel::test
