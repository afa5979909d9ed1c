#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace vantrel {

// How the exchanges of a run reach the network, as the user chose.
struct NetworkOptions {
    // A proxy URL (http://, https://, socks5:// or socks5h://, user and password allowed)
    // that every exchange goes through. No value: the proxy the environment names
    // (http_proxy, https_proxy, all_proxy, no_proxy, in either case), as for curl. An empty
    // text: no proxy at all, whatever the environment says.
    std::optional<std::string> proxy;
    // The most bytes per second that the media transfers of the run receive together,
    // averaged over any five seconds; 0 for no limit. Pages are never held back.
    std::int64_t maxBytesPerSecond = 0;

    bool operator==(const NetworkOptions&) const = default;
};

}  // namespace vantrel
