/*
 * Implements a SOCKS5 proxy. Each connection goes through method negotiation and an optional user
 * and password check, then makes one request whose address and port are parsed and logged before a
 * reply is chosen. On success the proxy connects upstream, forwards any bytes that arrived past
 * the request, and relays both ways. Reader buffers received bytes, so each step takes exactly the
 * length it needs from the front. Log entries are shared by the connection threads under the
 * mutex.
 */
#include "support/test_socks_proxy.h"

#include <cstdint>
#include <mutex>
#include <utility>

#include "support/connection_threads.h"
#include "support/tunnel_relay.h"

namespace vantrel::test {
namespace {

constexpr char kVersion = 5;
constexpr unsigned char kNoAuthentication = 0x00;
constexpr unsigned char kUserPassword = 0x02;
constexpr unsigned char kNoAcceptableMethod = 0xff;
constexpr char kConnect = 1;
constexpr char kIpv4 = 1;
constexpr char kDomainName = 3;

enum Reply : unsigned char {
    kSucceeded = 0,
    kNotAllowed = 2,
    kConnectionRefused = 5,
    kCommandNotSupported = 7,
    kAddressTypeNotSupported = 8,
};

// Ten bytes: version, reply code, a reserved zero, address type IPv4, four address bytes and two
// port bytes.
std::string ReplyBytes(Reply reply) {
    // The bound address is of no use to a client that only connects: 0.0.0.0:0.
    return std::string{kVersion, static_cast<char>(reply), 0, kIpv4, 0, 0, 0, 0, 0, 0};
}

// Reads exactly count bytes from the front of what arrives, buffered in `pending`.
class Reader {
public:
    Reader(int socket, const StopSignal& stop) : socket_(socket), stop_(stop) {}

    bool Take(std::size_t count, std::string& bytes) {
        // ReceiveAtLeast may read past count; the surplus stays in pending_ for the next Take.
        if (!ReceiveAtLeast(socket_, count, pending_, stop_)) return false;
        bytes = pending_.substr(0, count);
        pending_.erase(0, count);
        return true;
    }
    bool TakeByte(unsigned char& byte) {
        std::string one;
        if (!Take(1, one)) return false;
        byte = static_cast<unsigned char>(one[0]);
        return true;
    }
    // Bytes the client sent past the request, for the server.
    const std::string& pending() const { return pending_; }

private:
    int socket_;
    const StopSignal& stop_;
    std::string pending_;
};

}  // namespace

struct TestSocksProxy::Impl {
    explicit Impl(Options options)
        : options(std::move(options)), threads([this](UniqueFd connection, const StopSignal& stop) {
              Serve(connection.get(), stop);
          }) {}

    bool wantsPassword() const { return !options.user.empty() || !options.password.empty(); }
    void Serve(int client, const StopSignal& stop);
    // The method chosen and, with a password, the user it names; false ends the connection.
    bool Greet(int client, Reader& reader, std::string& user, const StopSignal& stop) const;
    void Record(SocksRequest entry) {
        const std::lock_guard lock(mutex);
        log.push_back(std::move(entry));
    }

    const Options options;
    mutable std::mutex mutex;
    std::vector<SocksRequest> log;  // guarded by mutex
    // Members are built in declaration order, so threads starts only after options, mutex and log
    // exist.
    ConnectionThreads threads;      // last: serves only once the rest exists
};

bool TestSocksProxy::Impl::Greet(int client, Reader& reader, std::string& user,
                                 const StopSignal& stop) const {
    std::string bytes;
    unsigned char version = 0, count = 0;
    // Reads the version, the number of methods, then that many method bytes.
    if (!reader.TakeByte(version) || version != kVersion || !reader.TakeByte(count) ||
        !reader.Take(count, bytes)) {
        return false;
    }
    const unsigned char wanted = wantsPassword() ? kUserPassword : kNoAuthentication;
    // When the listed methods lack the one this proxy requires, it answers kNoAcceptableMethod and
    // ends the connection.
    if (bytes.find(static_cast<char>(wanted)) == std::string::npos) {
        SendAll(client, std::string{kVersion, static_cast<char>(kNoAcceptableMethod)}, stop);
        return false;
    }
    if (!SendAll(client, std::string{kVersion, static_cast<char>(wanted)}, stop)) return false;
    if (!wantsPassword()) return true;
    // RFC 1929: version 1, the user name and the password, each after its length.
    unsigned char subVersion = 0, length = 0;
    std::string password;
    // user is written straight into the caller's entry, but a rejected pair returns false and
    // Serve logs nothing.
    if (!reader.TakeByte(subVersion) || !reader.TakeByte(length) || !reader.Take(length, user) ||
        !reader.TakeByte(length) || !reader.Take(length, password)) {
        return false;
    }
    const bool accepted = user == options.user && password == options.password;
    // Status 0 accepts and 1 rejects; the reply's first byte is the sub-negotiation version 1.
    SendAll(client, std::string{1, static_cast<char>(accepted ? 0 : 1)}, stop);
    return accepted;
}

void TestSocksProxy::Impl::Serve(int client, const StopSignal& stop) {
    Reader reader(client, stop);
    SocksRequest entry;
    if (!Greet(client, reader, entry.user, stop)) return;
    std::string head, address, port;
    // head holds the version, the command, a reserved byte and the address type; only the version
    // is checked here.
    if (!reader.Take(4, head) || head[0] != kVersion) return;
    const auto answer = [&](Reply reply) {
        entry.reply = reply;
        Record(entry);
        return SendAll(client, ReplyBytes(reply), stop);
    };
    // The address is parsed before the command is checked, so requests refused for their command
    // or by options.refuse are still logged with host and port.
    if (head[3] == kIpv4) {
        if (!reader.Take(4, address)) return;
        for (int i = 0; i < 4; ++i) {
            if (i) entry.host += '.';
            entry.host += std::to_string(static_cast<unsigned char>(address[i]));
        }
    } else if (head[3] == kDomainName) {
        unsigned char length = 0;
        if (!reader.TakeByte(length) || !reader.Take(length, entry.host)) return;
        entry.byName = true;
    } else {
        // No port is read for an unknown address type, so that entry is logged with an empty host
        // and port 0.
        answer(kAddressTypeNotSupported);
        return;
    }
    if (!reader.Take(2, port)) return;
    // Network byte order: the bytes 0x1F 0x90 give 8080.
    entry.port = static_cast<unsigned char>(port[0]) << 8 | static_cast<unsigned char>(port[1]);
    if (head[1] != kConnect) {
        answer(kCommandNotSupported);
        return;
    }
    if (options.refuse) {
        answer(kNotAllowed);
        return;
    }
    const UniqueFd upstream = ConnectToTarget(entry.host, entry.port);
    if (!upstream) {
        answer(kConnectionRefused);
        return;
    }
    // answer logs before sending, so the entry exists even if the client has gone.
    if (!answer(kSucceeded)) return;
    // Bytes the client sent after the request, already taken into pending, go upstream first.
    if (!reader.pending().empty() && !SendAll(upstream.get(), reader.pending(), stop)) return;
    Relay(client, upstream.get(), stop);
}

TestSocksProxy::TestSocksProxy() : TestSocksProxy(Options()) {}

TestSocksProxy::TestSocksProxy(Options options)
    : impl_(std::make_unique<Impl>(std::move(options))) {}

TestSocksProxy::~TestSocksProxy() = default;

int TestSocksProxy::port() const { return impl_->threads.port(); }

std::string TestSocksProxy::Url(std::string_view scheme, std::string_view userInfo) const {
    // scheme and userInfo go in verbatim, so userInfo must end with @.
    return std::string(scheme) + "://" + std::string(userInfo) +
           "127.0.0.1:" + std::to_string(port());
}

std::vector<SocksRequest> TestSocksProxy::Log() const {
    const std::lock_guard lock(impl_->mutex);
    return impl_->log;
}

}  // namespace vantrel::test
