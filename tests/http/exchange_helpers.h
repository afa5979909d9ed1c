#pragma once

#include <chrono>
#include <string>
#include <utility>

#include "http/http_timeouts.h"
#include "support/test_http_server.h"

namespace vantrel::test {

inline Response Ok(std::string body, HeaderLines headers = {}) {
    Response response;
    response.body = std::move(body);
    response.headers = std::move(headers);
    return response;
}

inline Response Redirect(std::string location) {
    Response response;
    response.status = 302;
    response.reason = "Found";
    response.headers = {{"Location", std::move(location)}};
    response.body = "moved";
    return response;
}

// The request head as a client sends it: request line and Host, then the given lines, each
// ending in "\r\n".
inline std::string Head(const std::string& requestLine, const TestHttpServer& server,
                        const std::string& lines) {
    return requestLine + "\r\nHost: " + server.hostPort() + "\r\n" + lines;
}

// Sets the run's time-outs for one test and restores the run's values after it.
class ScopedHttpTimeouts {
public:
    explicit ScopedHttpTimeouts(const HttpTimeouts& timeouts) : saved_(CurrentHttpTimeouts()) {
        SetHttpTimeouts(timeouts);
    }
    ~ScopedHttpTimeouts() { SetHttpTimeouts(saved_); }
    ScopedHttpTimeouts(const ScopedHttpTimeouts&) = delete;
    ScopedHttpTimeouts& operator=(const ScopedHttpTimeouts&) = delete;

private:
    HttpTimeouts saved_;
};

// Shortens the stall time-out for one test.
class ShortStall : public ScopedHttpTimeouts {
public:
    explicit ShortStall(std::chrono::milliseconds stall)
        : ScopedHttpTimeouts({.connect = CurrentHttpTimeouts().connect, .stall = stall}) {}
};

}  // namespace vantrel::test
