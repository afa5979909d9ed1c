// What going through a proxy costs: 100 media files of 1 MiB from a local server with
// HttpGetFile, straight and through the test HTTP proxy (one connection a file either way,
// as media requests are HTTP/1.0). The goal is a proxied run less than 10 % slower. The
// argument is the server's rate in MiB/s: 0 sends as fast as loopback goes, where the extra
// hop through the proxy's process is most of the time; 20 is a fast line, where what the
// client does differently through a proxy is what shows.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <span>
#include <string>

#include "http/http_get_file.h"
#include "http/network_options.h"
#include "support/test_http_proxy.h"
#include "support/test_http_server.h"

namespace vantrel {
namespace {

constexpr std::int64_t kFileSize = std::int64_t{1} << 20;
constexpr int kFiles = 100;

test::TestHttpServer& MediaServer(std::int64_t mibPerSecond) {
    static test::TestHttpServer server;
    static std::atomic<std::int64_t> rate = 0;
    rate = mibPerSecond << 20;
    static const bool ready = [] {
        server.SetHandler([](const test::RecordedRequest&) {
            test::Response response;
            response.bytesPerSecond = rate;
            response.generatedSize = kFileSize;
            response.generator = [](std::int64_t, std::span<char> chunk) {
                std::ranges::fill(chunk, 'm');
            };
            return response;
        });
        return true;
    }();
    (void)ready;
    return server;
}

void FetchAll(benchmark::State& state, const NetworkOptions& network) {
    test::TestHttpServer& server = MediaServer(state.range(0));
    for (auto _ : state) {
        for (int file = 0; file < kFiles; ++file) {
            Transfer transfer;
            transfer.network = &network;
            HttpGetFile(
                Text(server.Url("/chapter" + std::to_string(file) + ".mp3")),
                [](std::string_view chunk) {
                    benchmark::DoNotOptimize(chunk.data());
                    return true;
                },
                &transfer);
            if (!transfer.result.completed()) state.SkipWithError(transfer.result.error.c_str());
        }
    }
    state.SetBytesProcessed(state.iterations() * kFiles * kFileSize);
}

void BM_HundredFilesDirect(benchmark::State& state) {
    FetchAll(state, NetworkOptions{.proxy = "", .maxBytesPerSecond = 0});
}
BENCHMARK(BM_HundredFilesDirect)->Arg(0)->Arg(20)->Unit(benchmark::kMillisecond)->MinTime(3);

void BM_HundredFilesThroughProxy(benchmark::State& state) {
    const test::TestHttpProxy proxy;
    FetchAll(state, NetworkOptions{.proxy = proxy.Url(), .maxBytesPerSecond = 0});
}
BENCHMARK(BM_HundredFilesThroughProxy)->Arg(0)->Arg(20)->Unit(benchmark::kMillisecond)->MinTime(3);

}  // namespace
}  // namespace vantrel

BENCHMARK_MAIN();
