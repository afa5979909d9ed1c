#include "http/proxy_address.h"

#include <curl/curl.h>

#include <array>
#include <optional>

#include "http/curl_handles.h"

namespace vantrel {
namespace {

constexpr std::array<std::string_view, 4> kProxySchemes = {"http", "https", "socks5", "socks5h"};

// One part of a parsed URL; nothing when the URL lacks it.
std::optional<std::string> Part(CURLU* url, CURLUPart part) {
    char* text = nullptr;
    if (curl_url_get(url, part, &text, 0) != CURLUE_OK || !text) return std::nullopt;
    std::string value(text);
    curl_free(text);
    return value;
}

// curl's own parser, so that what is accepted here is what curl makes of the URL later. The
// scheme is guessed for "host:port", and any scheme is accepted so that a wrong one can be
// named.
CurlUrl Parse(std::string_view url) {
    CurlUrl parsed(curl_url());
    if (!parsed) return parsed;
    const std::string text(url);
    if (curl_url_set(parsed.get(), CURLUPART_URL, text.c_str(),
                     CURLU_NON_SUPPORT_SCHEME | CURLU_GUESS_SCHEME) != CURLUE_OK) {
        parsed.reset();
    }
    return parsed;
}

bool IsProxyScheme(std::string_view scheme) {
    for (const std::string_view known : kProxySchemes) {
        if (scheme == known) return true;
    }
    return false;
}

}  // namespace

std::string ProxyUrlProblem(std::string_view url) {
    if (url.empty()) return {};
    if (url.find_first_of(" \t\r\n") != std::string_view::npos) {
        return "the proxy address holds a space";
    }
    const CurlUrl parsed = Parse(url);
    if (!parsed) return "the proxy address is not a URL such as http://host:port";
    const std::string scheme = Part(parsed.get(), CURLUPART_SCHEME).value_or("");
    if (!IsProxyScheme(scheme)) {
        return "the proxy scheme '" + scheme + "' is not one of http, https, socks5, socks5h";
    }
    if (Part(parsed.get(), CURLUPART_HOST).value_or("").empty()) {
        return "the proxy address names no host";
    }
    const std::string path = Part(parsed.get(), CURLUPART_PATH).value_or("/");
    if ((path != "/" && !path.empty()) || Part(parsed.get(), CURLUPART_QUERY) ||
        Part(parsed.get(), CURLUPART_FRAGMENT)) {
        return "the proxy address has a path; give only scheme, host and port";
    }
    return {};
}

std::string ProxyHostPort(std::string_view url) {
    const CurlUrl parsed = Parse(url);
    if (!parsed) return {};
    std::string host = Part(parsed.get(), CURLUPART_HOST).value_or("");
    if (host.empty()) return host;
    if (const std::optional<std::string> port = Part(parsed.get(), CURLUPART_PORT)) {
        host += ":" + *port;
    }
    return host;
}

}  // namespace vantrel
