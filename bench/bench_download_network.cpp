// The network options through the whole download (play page, media file, part file, record):
//
// BM_PauseBetweenChapters: ten chapters with a pause of 2 s between them, against the same
// ten without (argument 0). Goal: the pause adds 18 to 19 s (nine pauses).
// BM_LimitRate: one chapter of 20 MiB with the media limited to 1 MiB/s. Goal: 19 to 21 s;
// rate_mib_s is what was measured.
// BM_Proxy: 100 chapters of about 1 MiB straight (argument 0) and through the test HTTP
// proxy (1), the media host sending at 20 MiB/s, a fast line; /x/2 and /x/3 send as fast as
// loopback goes, where the proxy's own process is the extra cost. Goal: the proxied run
// under 10 % slower.

#include <benchmark/benchmark.h>

#include <chrono>

#include "support/fixture_site.h"
#include "support/temporary_folder.h"
#include "support/test_http_proxy.h"
#include "workflow/download_chapters.h"
#include "workflow/query_book.h"

namespace vantrel {
namespace {

using Clock = std::chrono::steady_clock;

// Silent MP3 frames of 417 bytes, 38.28 a second.
constexpr double SecondsForBytes(double bytes) { return bytes / (417.0 * 38.28); }

class NoProgress : public ActivityObserver {
public:
    bool ShowProgress(const ActivityProgress&) override { return true; }
};

struct Run {
    explicit Run(test::FixtureBook book) : site(std::move(book)) {
        session.site = {.webHost = Text(site.webHost()),
                        .mediaHost = Text(site.mediaHost()),
                        .downloadFolder = downloads.path() / "yousheng"};
        book_ = QueryBook(Text(site.CatalogueUrl()), session, observer).book;
    }

    // Seconds for the chapters first to end - 1, all fetched.
    double Download(int first, int end, DownloadOptions options) {
        options.keepRecord = true;
        options.force = true;
        const Clock::time_point start = Clock::now();
        const DownloadResult result =
            DownloadChapters(book_,
                             {.chapters = ChapterRange{first, end, end - first},
                              .folder = session.site.downloadFolder,
                              .options = options},
                             session, observer);
        complete = result.complete();
        return std::chrono::duration<double>(Clock::now() - start).count();
    }

    test::FixtureSite site;
    test::TemporaryFolder downloads;
    Session session;
    NoProgress observer;
    Book book_;
    bool complete = false;
};

void BM_PauseBetweenChapters(benchmark::State& state) {
    Run run(test::SampleBook(10, 1.0));
    const DownloadOptions options{.pauseBetweenChapters = std::chrono::seconds(state.range(0))};
    for (auto _ : state) {
        state.SetIterationTime(run.Download(1, 11, options));
        if (!run.complete) state.SkipWithError("a chapter failed");
    }
}
BENCHMARK(BM_PauseBetweenChapters)
    ->Arg(0)
    ->Arg(2)
    ->UseManualTime()
    ->Unit(benchmark::kSecond)
    ->Iterations(1);

void BM_LimitRate(benchmark::State& state) {
    constexpr double kBytes = 20.0 * 1024 * 1024;
    Run run(test::SampleBook(1, SecondsForBytes(kBytes)));
    run.session.network.maxBytesPerSecond = 1024 * 1024;
    for (auto _ : state) {
        const double seconds = run.Download(1, 2, {});
        state.SetIterationTime(seconds);
        state.counters["rate_mib_s"] = kBytes / seconds / (1024 * 1024);
        if (!run.complete) state.SkipWithError("the chapter failed");
    }
}
BENCHMARK(BM_LimitRate)->UseManualTime()->Unit(benchmark::kSecond)->Iterations(1);

void BM_Proxy(benchmark::State& state) {
    const bool throughProxy = state.range(0) % 2 == 1;
    const bool fastLine = state.range(0) < 2;
    Run run(test::SampleBook(100, SecondsForBytes(1024.0 * 1024)));
    if (fastLine) run.site.ThrottleMedia(20 * 1024 * 1024);
    const test::TestHttpProxy proxy;
    run.session.network.proxy = throughProxy ? proxy.Url() : std::string();
    for (auto _ : state) {
        state.SetIterationTime(run.Download(1, 101, {}));
        if (!run.complete) state.SkipWithError("a chapter failed");
    }
    if (throughProxy && proxy.Log().empty()) state.SkipWithError("the proxy saw nothing");
}
BENCHMARK(BM_Proxy)
    ->DenseRange(0, 3)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);

}  // namespace
}  // namespace vantrel

BENCHMARK_MAIN();
