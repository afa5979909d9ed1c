// How long a transfer takes to end once another thread asks it to stop, while the server says
// nothing, trickles its body, never completes the connection or never answers the TLS hello:
// through HttpRequest and its stop signal, side by side with curl_easy_perform stopped from
// its progress callback, as transfers were stopped before.

#include <benchmark/benchmark.h>
#include <curl/curl.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <thread>

#include "http/http_request.h"
#include "http/stop_signal.h"
#include "support/test_http_server.h"
#include "support/unresponsive_listener.h"

namespace vantrel {
namespace {

using Clock = std::chrono::steady_clock;
using test::UnresponsiveListener;

// The stop comes this long after the transfer starts, so that by then it should be waiting on the
// stalled or trickling server rather than still setting up.
constexpr auto kRunningFor = std::chrono::milliseconds(100);

// The values are the benchmark arguments 0 to 3 that InEverySituation passes through DenseRange,
// so their order must stay in step with that range and its ArgName.
enum Situation { kSilent, kTrickling, kConnecting, kTlsHandshake };

// Keeps the servers of every situation up while a benchmark runs.
class Situations {
public:
    Situations() {
        // 1 MiB at 2,000 bytes a second would take about 524 s, so the body is always mid-flow
        // when the stop arrives.
        trickling_.SetHandler([](const test::RecordedRequest&) {
            test::Response response;
            response.body = std::string(1 << 20, 'x');
            response.bytesPerSecond = 2'000;
            return response;
        });
    }

    std::string Url(Situation situation) const {
        switch (situation) {
            case kSilent:
                return silent_.Url("http", "/page");
            case kTrickling:
                return trickling_.Url("/page");
            case kConnecting:
                return unreachable_.Url("http", "/page");
            case kTlsHandshake:
                break;
        }
        // kTlsHandshake reaches this return. It uses the listener that accepts and then stays
        // silent, now over https, so the client's hello goes unanswered.
        return silent_.Url("https", "/page");
    }

private:
    const UnresponsiveListener silent_{UnresponsiveListener::Silence::kAfterConnecting};
    const UnresponsiveListener unreachable_{UnresponsiveListener::Silence::kWhileConnecting};
    test::TestHttpServer trickling_;
};

// Runs exchange while another thread calls stop after kRunningFor; the time from that call
// to the exchange's return.
double SecondsToStop(const std::function<void()>& exchange, const std::function<void()>& stop) {
    // The stopper thread writes this and the caller reads it only after join, which orders the
    // write before the read.
    Clock::time_point requested;
    std::thread stopper([&] {
        std::this_thread::sleep_for(kRunningFor);
        requested = Clock::now();
        stop();
    });
    exchange();
    const Clock::time_point ended = Clock::now();
    stopper.join();
    return std::chrono::duration<double>(ended - requested).count();
}

void BM_StopSignal(benchmark::State& state) {
    const Situations situations;
    const Text url(situations.Url(static_cast<Situation>(state.range(0))));
    for (auto _ : state) {
        // A new signal each turn, so a stop requested in one iteration cannot end the next one at
        // once.
        StopSignal stop;
        Transfer transfer;
        transfer.stop = &stop;
        state.SetIterationTime(SecondsToStop([&] { HttpRequest(url, {.transfer = &transfer}); },
                                             [&] { stop.Request(); }));
        // Any other ending means the stop did not end the transfer, so the figure would be
        // meaningless.
        if (!transfer.result.cancelled()) state.SkipWithError(transfer.result.error.c_str());
    }
}

struct EasyCleanup {
    void operator()(CURL* handle) const { curl_easy_cleanup(handle); }
};

// A nonzero return makes libcurl abort the transfer, but only when it next calls this function;
// that lag is what the benchmark shows.
int StopWhenAsked(void* flag, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    return static_cast<std::atomic<bool>*>(flag)->load() ? 1 : 0;
}

void BM_ProgressCallback(benchmark::State& state) {
    const Situations situations;
    const std::string url = situations.Url(static_cast<Situation>(state.range(0)));
    for (auto _ : state) {
        const std::unique_ptr<CURL, EasyCleanup> handle(curl_easy_init());
        std::atomic<bool> stopRequested = false;
        curl_easy_setopt(handle.get(), CURLOPT_URL, url.c_str());
        curl_easy_setopt(handle.get(), CURLOPT_NOSIGNAL, 1L);
        curl_easy_setopt(handle.get(), CURLOPT_SSL_VERIFYPEER, 0L);
        // The unary plus turns the captureless lambda into the plain function pointer that
        // curl_easy_setopt's variadic call needs. Returning size * count accepts and discards
        // every byte.
        curl_easy_setopt(
            handle.get(), CURLOPT_WRITEFUNCTION,
            +[](char*, size_t size, size_t count, void*) { return size * count; });
        // Without this, libcurl never calls StopWhenAsked and the transfer could not be stopped.
        curl_easy_setopt(handle.get(), CURLOPT_NOPROGRESS, 0L);
        curl_easy_setopt(handle.get(), CURLOPT_XFERINFOFUNCTION, StopWhenAsked);
        curl_easy_setopt(handle.get(), CURLOPT_XFERINFODATA, &stopRequested);
        CURLcode code = CURLE_OK;
        state.SetIterationTime(SecondsToStop([&] { code = curl_easy_perform(handle.get()); },
                                             [&] { stopRequested = true; }));
        if (code != CURLE_ABORTED_BY_CALLBACK) state.SkipWithError(curl_easy_strerror(code));
    }
}

// Manual time means only the stop latency from SetIterationTime counts, not the 100 ms run-up to
// the stop.
void InEverySituation(benchmark::internal::Benchmark* benchmark) {
    benchmark->ArgName("silent_trickling_connecting_tls")
        ->DenseRange(kSilent, kTlsHandshake)
        ->Iterations(10)
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond);
}
BENCHMARK(BM_StopSignal)->Apply(InEverySituation);
BENCHMARK(BM_ProgressCallback)->Apply(InEverySituation);

}  // namespace
}  // namespace vantrel

BENCHMARK_MAIN();
