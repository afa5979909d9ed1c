#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace vantrel::test {

// One CONNECT request as the SOCKS proxy took it.
struct SocksRequest {
    std::string host;     // the IPv4 address in dotted form, or the name as sent
    bool byName = false;  // sent as a domain name, for the proxy to resolve
    int port = 0;
    std::string user;  // the user name it authenticated with; empty without
    int reply = 0;     // the SOCKS reply code: 0 when the connection was made
};

// A SOCKS5 proxy on 127.0.0.1: no authentication or user and password, the CONNECT command,
// IPv4 and domain-name addresses. Every host it is asked for is reached at 127.0.0.1, so
// tests may name hosts that no resolver knows.
class TestSocksProxy {
public:
    struct Options {
        // Both given: only user-and-password authentication with them is accepted.
        std::string user{};  // {}: designated initializers may leave it out
        std::string password{};
        bool refuse = false;  // answers every CONNECT "not allowed by ruleset"
    };

    TestSocksProxy();
    explicit TestSocksProxy(Options options);
    ~TestSocksProxy();
    TestSocksProxy(const TestSocksProxy&) = delete;
    TestSocksProxy& operator=(const TestSocksProxy&) = delete;

    int port() const;
    // scheme "socks5" or "socks5h", then "://", userInfo ("user:password@") and the address.
    std::string Url(std::string_view scheme, std::string_view userInfo = {}) const;

    std::vector<SocksRequest> Log() const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace vantrel::test
