#pragma once

#include <string>
#include <string_view>

#include "http/network_options.h"

namespace vantrel {

// The proxy an exchange with url goes through: the one the options give, or without one
// the environment's, as curl reads it (https_proxy for https, http_proxy for http, then
// all_proxy; no_proxy names the hosts reached directly). Each variable is looked up in lower
// case, then in upper case: libcurl leaves out HTTP_PROXY, which users still set. An empty
// value counts as unset. Returns the proxy URL for curl, or an empty text for a direct
// connection.
std::string ChooseProxy(const NetworkOptions& options, std::string_view url);

// Whether a no_proxy list (names, a leading "." or "*." allowed, IPv4 addresses and CIDR
// ranges, "*" for all, separated by commas or spaces) names host: a name matches itself and
// every name under it.
bool NoProxyListNames(std::string_view list, std::string_view host);

}  // namespace vantrel
