// 20 MiB from a local server through HttpGetFile at a limit of 1 MiB/s: the run should take
// 20 seconds (the goal is 19 to 21) and its measured rate stay at or under the limit. Two
// files of 10 MiB one after the other, so that the start of the second shows whether a new
// transfer bursts.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <span>
#include <string>

#include "http/http_get_file.h"
#include "http/network_options.h"
#include "support/test_http_server.h"

namespace vantrel {
namespace {

constexpr std::int64_t kMiB = std::int64_t{1} << 20;
constexpr std::int64_t kFileSize = 10 * kMiB;
constexpr int kFiles = 2;

void BM_LimitedMediaTransfers(benchmark::State& state) {
    test::TestHttpServer server;
    server.SetHandler([](const test::RecordedRequest&) {
        test::Response response;
        response.generatedSize = kFileSize;
        response.generator = [](std::int64_t, std::span<char> chunk) {
            std::ranges::fill(chunk, 'm');
        };
        return response;
    });
    const NetworkOptions network{.proxy = "", .maxBytesPerSecond = kMiB};
    double seconds = 0;
    std::int64_t received = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        for (int file = 0; file < kFiles; ++file) {
            Transfer transfer;
            transfer.network = &network;
            HttpGetFile(
                Text(server.Url("/chapter" + std::to_string(file) + ".mp3")),
                [](std::string_view) { return true; }, &transfer);
            if (!transfer.result.completed()) state.SkipWithError(transfer.result.error.c_str());
            received += transfer.result.bytes;
        }
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
    state.counters["seconds"] = seconds / static_cast<double>(state.iterations());
    state.counters["MiB_per_s"] =
        static_cast<double>(received) / static_cast<double>(kMiB) / seconds;
}
BENCHMARK(BM_LimitedMediaTransfers)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace
}  // namespace vantrel

BENCHMARK_MAIN();
