// What going through a proxy costs: 100 media files of 1 MiB from a local server with
// HttpGetFile, straight and through the test HTTP proxy (one connection a file either way,
// as media requests are HTTP/1.0). The goal is a proxied run less than 10 % slower.

#include <benchmark/benchmark.h>

#include <algorithm>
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

test::TestHttpServer& MediaServer() {
    static test::TestHttpServer server;
    static const bool ready = [] {
        server.SetHandler([](const test::RecordedRequest&) {
            test::Response response;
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
    test::TestHttpServer& server = MediaServer();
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
BENCHMARK(BM_HundredFilesDirect)->Unit(benchmark::kMillisecond)->MinTime(3);

void BM_HundredFilesThroughProxy(benchmark::State& state) {
    const test::TestHttpProxy proxy;
    FetchAll(state, NetworkOptions{.proxy = proxy.Url(), .maxBytesPerSecond = 0});
}
BENCHMARK(BM_HundredFilesThroughProxy)->Unit(benchmark::kMillisecond)->MinTime(3);

}  // namespace
}  // namespace vantrel

BENCHMARK_MAIN();
