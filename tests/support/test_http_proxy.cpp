/*
 * Implements an HTTP proxy that reads each connection's request head and logs it. It then refuses
 * the request, opens a CONNECT tunnel, or rewrites an absolute-form request to origin form and
 * passes it on. Impl::Serve parses the head, checks behaviour and Basic credentials, and hands
 * plain requests to Forward; both paths end in Relay, which copies bytes in both directions. Bytes
 * received past the head are kept as early and sent upstream before relaying. The log is shared by
 * the connection threads and guarded by the mutex.
 */
#include "support/test_http_proxy.h"

#include <openssl/evp.h>

#include <cctype>
#include <charconv>
#include <mutex>
#include <optional>
#include <sstream>
#include <utility>

#include "support/connection_threads.h"
#include "support/tunnel_relay.h"

namespace vantrel::test {
namespace {

constexpr std::string_view kEndOfHead = "\r\n\r\n";

std::string Base64(std::string_view text) {
    // EVP_EncodeBlock writes four characters for every three input bytes, plus a terminating NUL.
    // For a three-byte "u:p" the buffer holds 5 and is cut to the 4 it reports.
    std::string encoded(4 * ((text.size() + 2) / 3) + 1, '\0');
    const int length = EVP_EncodeBlock(reinterpret_cast<unsigned char*>(encoded.data()),
                                       reinterpret_cast<const unsigned char*>(text.data()),
                                       static_cast<int>(text.size()));
    encoded.resize(static_cast<std::size_t>(length));
    return encoded;
}

bool HasName(std::string_view line, std::string_view name) {
    // Matches only when the colon follows the name at once. The name must be lower case, since
    // only line is folded: "Host: x" matches host, "Hostname: x" does not.
    if (line.size() <= name.size() || line[name.size()] != ':') return false;
    for (std::size_t i = 0; i < name.size(); ++i) {
        if (std::tolower(static_cast<unsigned char>(line[i])) != name[i]) return false;
    }
    return true;
}

struct RequestHead {
    std::string method, target, version;
    std::vector<std::string> lines;  // header lines without their CRLF

    std::string Header(std::string_view lowerName) const {
        for (const std::string& line : lines) {
            if (!HasName(line, lowerName)) continue;
            // Skips spaces and tabs after the colon; the first matching line wins, and a blank
            // value gives an empty string.
            const std::size_t value = line.find_first_not_of(" \t", lowerName.size() + 1);
            return value == std::string::npos ? std::string() : line.substr(value);
        }
        return {};
    }
};

RequestHead ParseHead(std::string_view head) {
    RequestHead request;
    std::istringstream lines{std::string(head)};
    std::string line;
    std::getline(lines, line);
    // The request line's trailing CR is whitespace to the stream, so version carries no CR.
    std::istringstream(line) >> request.method >> request.target >> request.version;
    while (std::getline(lines, line)) {
        if (line.ends_with('\r')) line.pop_back();
        // Drops the blank line that ends the head.
        if (!line.empty()) request.lines.push_back(line);
    }
    return request;
}

struct HostPort {
    std::string host;
    int port = 0;
};

std::optional<HostPort> SplitHostPort(std::string_view text, int defaultPort) {
    // The last colon splits host from port; with no colon the whole text is the host and
    // defaultPort applies. A port that does not parse, as in "host:", gives nullopt.
    const std::size_t colon = text.rfind(':');
    HostPort target{std::string(text.substr(0, colon)), defaultPort};
    if (colon != std::string_view::npos) {
        const std::string_view port = text.substr(colon + 1);
        if (std::from_chars(port.data(), port.data() + port.size(), target.port).ec !=
            std::errc()) {
            return std::nullopt;
        }
    }
    return target;
}

std::string Answer(int status, std::string_view reason, std::string_view extra = {}) {
    // Each line of extra must end in CRLF; the reply has no body and closes the connection.
    return "HTTP/1.1 " + std::to_string(status) + " " + std::string(reason) + "\r\n" +
           std::string(extra) + "Content-Length: 0\r\nConnection: close\r\n\r\n";
}

// The request as its server takes it: origin form, the proxy's own headers dropped, and the
// connection closed after the answer, so that each connection carries one request.
std::string OriginFormHead(const RequestHead& request, std::string_view path) {
    std::string head = request.method + " " + std::string(path) + " " + request.version + "\r\n";
    for (const std::string& line : request.lines) {
        // Drops the proxy's own headers and any connection options the client set, since the
        // Connection: close appended below replaces them.
        if (HasName(line, "proxy-authorization") || HasName(line, "proxy-connection") ||
            HasName(line, "connection") || HasName(line, "keep-alive")) {
            continue;
        }
        head += line + "\r\n";
    }
    return head + "Connection: close\r\n\r\n";
}

// The answer's head says the connection closes, whatever the server said, since it does.
std::string ClosingHead(std::string_view head) {
    std::string out;
    std::size_t start = 0;
    while (start < head.size()) {
        const std::size_t end = head.find("\r\n", start);
        // The status line is kept, since HasName never matches it; the loop stops at the blank
        // line that each caller's head contains.
        const std::string_view line = head.substr(start, end - start);
        start = end + 2;
        if (line.empty()) break;
        if (!HasName(line, "connection") && !HasName(line, "keep-alive")) {
            out.append(line).append("\r\n");
        }
    }
    return out + "Connection: close\r\n\r\n";
}

}  // namespace

struct TestHttpProxy::Impl {
    explicit Impl(Options options)
        : options(std::move(options)), threads([this](UniqueFd connection, const StopSignal& stop) {
              Serve(connection.get(), stop);
          }) {}

    void Serve(int client, const StopSignal& stop);
    void Forward(int client, const RequestHead& request, std::string_view early,
                 const StopSignal& stop);
    bool Authorized(const RequestHead& request) const;
    void Record(ProxiedRequest entry) {
        const std::lock_guard lock(mutex);
        log.push_back(std::move(entry));
    }

    const Options options;
    mutable std::mutex mutex;
    std::vector<ProxiedRequest> log;  // guarded by mutex
    // Members are destroyed in reverse order, so threads is also destroyed before log and mutex.
    ConnectionThreads threads;        // last: serves only once the rest exists
};

bool TestHttpProxy::Impl::Authorized(const RequestHead& request) const {
    if (options.user.empty() && options.password.empty()) return true;
    return request.Header("proxy-authorization") ==
           "Basic " + Base64(options.user + ":" + options.password);
}

void TestHttpProxy::Impl::Serve(int client, const StopSignal& stop) {
    // Returns before reading anything from the client.
    if (options.behaviour == Behaviour::kCloseAtOnce) return;
    std::string received;
    if (!ReceiveUntil(client, kEndOfHead, received, stop)) return;
    // ReceiveUntil succeeded, so the end of the head is in received; bytes after it, a body or the
    // first tunnelled bytes, become early.
    const std::size_t headEnd = received.find(kEndOfHead) + kEndOfHead.size();
    const RequestHead request = ParseHead(std::string_view(received).substr(0, headEnd));
    const std::string_view early = std::string_view(received).substr(headEnd);
    ProxiedRequest entry{request.method, request.target, request.Header("proxy-authorization")};
    const auto refuse = [&](int status, std::string_view reason, std::string_view extra = {}) {
        entry.answer = status;
        Record(entry);
        SendAll(client, Answer(status, reason, extra), stop);
    };
    // Refusal comes before the credential check, so kRefuse answers 403 even to requests without
    // credentials.
    if (options.behaviour == Behaviour::kRefuse) return refuse(403, "Forbidden");
    if (!Authorized(request)) {
        return refuse(407, "Proxy Authentication Required",
                      "Proxy-Authenticate: Basic realm=\"test proxy\"\r\n");
    }
    if (request.method != "CONNECT") {
        // Logged with answer 0 before forwarding; the entry is not updated if Forward then answers
        // 400 or 502.
        Record(entry);
        return Forward(client, request, early, stop);
    }
    const std::optional<HostPort> target = SplitHostPort(request.target, 443);
    // A port that does not parse and a failed upstream connection both end in 502; a CONNECT
    // without a port gets 443.
    const UniqueFd upstream = target ? ConnectToTarget(target->host, target->port) : UniqueFd();
    if (!upstream) return refuse(502, "Bad Gateway");
    entry.answer = 200;
    Record(entry);
    if (!SendAll(client, "HTTP/1.1 200 Connection established\r\n\r\n", stop)) return;
    // Bytes the client sent after the CONNECT head are passed on before relaying, so they are not
    // lost.
    if (!early.empty() && !SendAll(upstream.get(), early, stop)) return;
    Relay(client, upstream.get(), stop);
}

void TestHttpProxy::Impl::Forward(int client, const RequestHead& request, std::string_view early,
                                  const StopSignal& stop) {
    constexpr std::string_view kScheme = "http://";
    std::string_view rest = request.target;
    if (!rest.starts_with(kScheme)) {
        SendAll(client, Answer(400, "Bad Request"), stop);
        return;
    }
    rest.remove_prefix(kScheme.size());
    const std::size_t slash = rest.find('/');
    const std::string path =
        slash == std::string_view::npos ? "/" : std::string(rest.substr(slash));
    const std::optional<HostPort> target = SplitHostPort(rest.substr(0, slash), 80);
    const UniqueFd upstream = target ? ConnectToTarget(target->host, target->port) : UniqueFd();
    if (!upstream) {
        SendAll(client, Answer(502, "Bad Gateway"), stop);
        return;
    }
    if (!SendAll(upstream.get(), OriginFormHead(request, path), stop)) return;
    if (!early.empty() && !SendAll(upstream.get(), early, stop)) return;
    std::string answer;
    if (!ReceiveUntil(upstream.get(), kEndOfHead, answer, stop)) return;
    const std::size_t headEnd = answer.find(kEndOfHead) + kEndOfHead.size();
    // Sends the rewritten head, then whatever body bytes arrived with it; Relay carries the rest.
    if (!SendAll(client, ClosingHead(std::string_view(answer).substr(0, headEnd)), stop) ||
        !SendAll(client, std::string_view(answer).substr(headEnd), stop)) {
        return;
    }
    Relay(client, upstream.get(), stop);
}

TestHttpProxy::TestHttpProxy() : TestHttpProxy(Options()) {}

TestHttpProxy::TestHttpProxy(Options options) : impl_(std::make_unique<Impl>(std::move(options))) {}

TestHttpProxy::~TestHttpProxy() = default;

int TestHttpProxy::port() const { return impl_->threads.port(); }

std::string TestHttpProxy::Url(std::string_view userInfo) const {
    // userInfo goes in verbatim before the host, so it must carry its own trailing @.
    return "http://" + std::string(userInfo) + "127.0.0.1:" + std::to_string(port());
}

std::vector<ProxiedRequest> TestHttpProxy::Log() const {
    const std::lock_guard lock(impl_->mutex);
    return impl_->log;
}

}  // namespace vantrel::test
