#pragma once

#include <string>
#include <string_view>

namespace vantrel {

// Why a proxy URL given by the user cannot be used, in English for a usage error; empty when
// it can. An empty URL is fine: it means no proxy. A URL without a scheme is an http proxy,
// as for curl.
std::string ProxyUrlProblem(std::string_view url);

// The proxy's host, and its port when the URL gives one, to name it to the user: never its
// user name or password. Empty when the URL names no host.
std::string ProxyHostPort(std::string_view url);

}  // namespace vantrel
