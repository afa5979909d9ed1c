#include "fake_resolver.h"

#include <dlfcn.h>
#include <netdb.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string_view>

namespace vantrel::test {

namespace {

std::mutex gMutex;
std::condition_variable gReleased;
bool gSlowLookupsReleased = false;

// Bounded, so that a client that waits for the lookup fails its test instead of hanging it.
constexpr auto kLongestLookup = std::chrono::seconds(3);

void WaitForRelease() {
    std::unique_lock lock(gMutex);
    gReleased.wait_for(lock, kLongestLookup, [] { return gSlowLookupsReleased; });
}

using GetAddrInfo = int (*)(const char*, const char*, const addrinfo*, addrinfo**);

}  // namespace

void ReleaseSlowLookups() {
    const std::lock_guard lock(gMutex);
    gSlowLookupsReleased = true;
    gReleased.notify_all();
}

}  // namespace vantrel::test

// Defined in the program, this takes the place of the C library's function for libcurl too.
extern "C" int getaddrinfo(const char* node, const char* service, const addrinfo* hints,
                           addrinfo** result) {
    const std::string_view name = node ? node : "";
    if (name.ends_with(".slow.test")) {
        vantrel::test::WaitForRelease();
        return EAI_NONAME;
    }
    if (name.ends_with(".unknown.test")) return EAI_NONAME;
    static const auto next =
        reinterpret_cast<vantrel::test::GetAddrInfo>(dlsym(RTLD_NEXT, "getaddrinfo"));
    return next(node, service, hints, result);
}
