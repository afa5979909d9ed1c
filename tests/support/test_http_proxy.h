#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace vantrel::test {

// One request as the proxy took it: a CONNECT with its "host:port", or a request in absolute
// form ("http://host:port/path") that the proxy passed on.
struct ProxiedRequest {
    std::string method;
    std::string target;
    std::string authorization;  // the Proxy-Authorization header as sent; empty when absent
    int answer = 0;             // the proxy's own status (200 for an open tunnel); 0 when passed on
};

// An HTTP proxy on 127.0.0.1: it opens tunnels for CONNECT, for https pages, and passes
// plain requests in absolute form on to their server, one request a connection, for media.
// Every host it is asked for is reached at 127.0.0.1.
class TestHttpProxy {
public:
    enum class Behaviour {
        kForward,      // does what it is asked
        kRefuse,       // answers every request 403
        kCloseAtOnce,  // accepts the connection and closes it unread
    };
    struct Options {
        Behaviour behaviour = Behaviour::kForward;
        // Both given: requests without "Proxy-Authorization: Basic" for them get 407.
        std::string user{};  // {}: designated initializers may leave it out
        std::string password{};
    };

    TestHttpProxy();
    explicit TestHttpProxy(Options options);
    ~TestHttpProxy();
    TestHttpProxy(const TestHttpProxy&) = delete;
    TestHttpProxy& operator=(const TestHttpProxy&) = delete;

    int port() const;
    // "http://127.0.0.1:<port>", with userInfo ("user:password@") when given.
    std::string Url(std::string_view userInfo = {}) const;

    std::vector<ProxiedRequest> Log() const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace vantrel::test
