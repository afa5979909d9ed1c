#include "http/proxy_choice.h"

#include <arpa/inet.h>
#include <curl/curl.h>

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cstdint>
#include <cstdlib>
#include <optional>

#include "http/curl_handles.h"

namespace vantrel {
namespace {

std::string Lower(std::string_view text) {
    std::string lower(text);
    std::ranges::transform(lower, lower.begin(),
                           [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return lower;
}

std::string Upper(std::string_view text) {
    std::string upper(text);
    std::ranges::transform(upper, upper.begin(),
                           [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return upper;
}

// The lower-case variable, then the upper-case one; nothing when both are unset or empty.
std::optional<std::string> Environment(std::string_view lowerName) {
    for (const std::string& name : {std::string(lowerName), Upper(lowerName)}) {
        const char* value = std::getenv(name.c_str());
        if (value && *value) return value;
    }
    return std::nullopt;
}

struct SchemeAndHost {
    std::string scheme;
    std::string host;
};

// Both parts come back lower-cased and empty when curl cannot parse the URL. An empty scheme then
// skips the scheme's own proxy variable.
SchemeAndHost ReadSchemeAndHost(std::string_view url) {
    SchemeAndHost parts;
    const CurlUrl parsed(curl_url());
    const std::string text(url);
    if (!parsed || curl_url_set(parsed.get(), CURLUPART_URL, text.c_str(),
                                CURLU_NON_SUPPORT_SCHEME | CURLU_GUESS_SCHEME) != CURLUE_OK) {
        return parts;
    }
    for (auto [part, value] :
         {std::pair{CURLUPART_SCHEME, &parts.scheme}, std::pair{CURLUPART_HOST, &parts.host}}) {
        char* got = nullptr;
        if (curl_url_get(parsed.get(), part, &got, 0) == CURLUE_OK && got) {
            *value = Lower(got);
            curl_free(got);
        }
    }
    // "[::1]" becomes "::1", so that it can equal a bare IPv6 no_proxy entry.
    if (parts.host.size() > 2 && parts.host.front() == '[') {
        parts.host = parts.host.substr(1, parts.host.size() - 2);
    }
    return parts;
}

std::optional<std::uint32_t> Ipv4(const std::string& text) {
    in_addr address{};
    if (inet_pton(AF_INET, text.c_str(), &address) != 1) return std::nullopt;
    // In host byte order, so that the mask below compares the leading bits.
    return ntohl(address.s_addr);
}

// Only called for an entry holding a slash, and only IPv4 hosts can match it.
bool InRange(std::string_view entry, std::string_view host) {
    const size_t slash = entry.find('/');
    const std::optional<std::uint32_t> network = Ipv4(std::string(entry.substr(0, slash)));
    const std::optional<std::uint32_t> address = Ipv4(std::string(host));
    if (!network || !address) return false;
    int bits = 0;
    const std::string_view length = entry.substr(slash + 1);
    const auto [end, error] = std::from_chars(length.data(), length.data() + length.size(), bits);
    // Rejects lengths with trailing text or out of range, such as "8x" or "33".
    if (error != std::errc() || end != length.data() + length.size() || bits < 0 || bits > 32) {
        return false;
    }
    const std::uint32_t mask = bits == 0 ? 0 : ~std::uint32_t{0} << (32 - bits);
    return (*network & mask) == (*address & mask);
}

bool EntryNames(std::string_view entry, std::string_view host) {
    if (entry == "*") return true;
    if (entry.find('/') != std::string_view::npos) return InRange(entry, host);
    if (entry.starts_with("*.")) entry.remove_prefix(2);
    if (entry.starts_with('.')) entry.remove_prefix(1);
    while (entry.ends_with('.')) entry.remove_suffix(1);
    while (host.ends_with('.')) host.remove_suffix(1);
    // An entry of only dots, such as ".", names nothing.
    if (entry.empty()) return false;
    if (host == entry) return true;
    // Suffix matches only at a label boundary: "example.org" names "a.example.org" but not
    // "badexample.org".
    return host.size() > entry.size() && host.ends_with(entry) &&
           host[host.size() - entry.size() - 1] == '.';
}

}  // namespace

bool NoProxyListNames(std::string_view list, std::string_view host) {
    const std::string lowerList = Lower(list);
    const std::string lowerHost = Lower(host);
    std::string_view rest = lowerList;
    while (!rest.empty()) {
        // Commas, spaces and tabs all separate entries; empty entries between two separators are
        // skipped.
        const size_t end = rest.find_first_of(", \t");
        const std::string_view entry = rest.substr(0, end);
        if (!entry.empty() && EntryNames(entry, lowerHost)) return true;
        if (end == std::string_view::npos) break;
        rest.remove_prefix(end + 1);
    }
    return false;
}

std::string ChooseProxy(const NetworkOptions& options, std::string_view url) {
    if (options.proxy) return *options.proxy;
    const SchemeAndHost request = ReadSchemeAndHost(url);
    if (const std::optional<std::string> noProxy = Environment("no_proxy")) {
        if (NoProxyListNames(*noProxy, request.host)) return {};
    }
    if (!request.scheme.empty()) {
        // For an https address this reads https_proxy, then HTTPS_PROXY.
        if (auto proxy = Environment(request.scheme + "_proxy")) return *proxy;
    }
    return Environment("all_proxy").value_or("");
}

}  // namespace vantrel
