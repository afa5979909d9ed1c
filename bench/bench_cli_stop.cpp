// How long vantrel-cli takes to end after SIGINT in the middle of a chapter: while bytes
// flow, and on a connection that has gone silent (the hard case: nothing arrives to wake
// the transfer). The curl command line, stopped the same way while it fetches the same
// file, runs beside it as the reference: it simply dies, leaving its partial file.

#include <benchmark/benchmark.h>
#include <signal.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <thread>

#include "support/child_process.h"
#include "support/fixture_pages.h"
#include "support/fixture_site.h"
#include "support/temporary_folder.h"

namespace vantrel {
namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

enum class Pace { kFlowing, kSilent };

// A book whose first chapter is fetched slowly, or goes silent after its first bytes.
test::FixtureBook OneSlowChapter() { return test::SampleBook(1, 60.0); }

void ServeSlowly(test::FixtureSite& site, Pace pace) {
    test::Response media = test::OkResponse(site.book().chapters[0].audio, "audio/mpeg");
    if (pace == Pace::kFlowing) {
        media.bytesPerSecond = 64'000;
    } else {
        media.stallAfterBytes = 4'096;
    }
    site.ServeMediaFile(1, media);
}

bool HasBytesSoon(const fs::path& file) {
    const auto deadline = Clock::now() + std::chrono::seconds(30);
    std::error_code error;
    while (!(fs::exists(file, error) && fs::file_size(file, error) > 0)) {
        if (Clock::now() > deadline) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return true;
}

// Starts the child, waits until part of the file has arrived, then times SIGINT to exit.
template <typename Check>
void TimeStops(benchmark::State& state, const test::ChildOptions& options,
               const fs::path& partialFile, Check check) {
    double slowest = 0;
    for (auto _ : state) {
        test::ChildProcess child(options);
        if (!HasBytesSoon(partialFile)) {
            state.SkipWithError("the transfer never began");
            return;
        }
        const Clock::time_point signalled = Clock::now();
        child.Signal(SIGINT);
        const test::ChildOutcome outcome = child.Wait();
        const double seconds = std::chrono::duration<double>(Clock::now() - signalled).count();
        state.SetIterationTime(seconds);
        slowest = std::max(slowest, seconds);
        if (const char* problem = check(outcome)) {
            state.SkipWithError(problem);
            return;
        }
        fs::remove(partialFile);
    }
    // The goal is about every stop, not the average one.
    state.counters["slowest_ms"] = slowest * 1000;
}

void BM_VantrelCliStop(benchmark::State& state) {
    test::FixtureSite site(OneSlowChapter());
    ServeSlowly(site, static_cast<Pace>(state.range(0)));
    const test::TemporaryFolder folder;
    const test::ChildOptions options{
        .arguments = {VANTREL_CLI_PATH, "download", site.CatalogueUrl(), "1", "2", "--flat",
                      "--folder", folder.path().string()},
        .environment = {{"VANTREL_WEB_HOST", site.webHost()},
                        {"VANTREL_MEDIA_HOST", site.mediaHost()}},
    };
    const fs::path part = folder.path() / "第1集.mp3.part";
    TimeStops(state, options, part, [&part](const test::ChildOutcome& outcome) -> const char* {
        if (outcome.exitStatus != 130) return "not exit status 130";
        if (fs::exists(part)) return "the part file was left";
        return nullptr;
    });
}

void BM_CurlCommandLineStop(benchmark::State& state) {
    test::FixtureSite site(OneSlowChapter());
    ServeSlowly(site, static_cast<Pace>(state.range(0)));
    const test::TemporaryFolder folder;
    const fs::path output = folder.path() / "chapter.mp3";
    const test::ChildOptions options{
        .arguments = {"/usr/bin/curl", "--silent", "--output", output.string(),
                      "http://" + site.mediaHost() + test::MediaPath(site.book(), 1)},
    };
    TimeStops(state, options, output, [](const test::ChildOutcome& outcome) -> const char* {
        return outcome.endingSignal == SIGINT ? nullptr : "curl did not end by SIGINT";
    });
}

void Paces(benchmark::internal::Benchmark* benchmark) {
    benchmark->ArgName("silent")->Arg(0)->Arg(1);
    benchmark->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);
}

BENCHMARK(BM_VantrelCliStop)->Apply(Paces);
BENCHMARK(BM_CurlCommandLineStop)->Apply(Paces);

}  // namespace
}  // namespace vantrel

BENCHMARK_MAIN();
