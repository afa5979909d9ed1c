// From process start to the first paint of the window: Vantrel beside a bare Qt 6 window
// with the same menu bar, on Qt's offscreen platform. The two programs take turns, so that
// whatever else the machine does weighs on both alike; each figure is the median of its
// runs, and the ratio is the one the start-up is judged by.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <string>
#include <vector>

#include "support/child_process.h"

namespace vantrel {
namespace {

using Clock = std::chrono::steady_clock;

// Milliseconds from the spawn to the paint the child reports; negative when it reported none.
double TimeToFirstPaint(const char* program) {
    const Clock::time_point spawned = Clock::now();
    test::ChildProcess child(
        {.arguments = {program}, .environment = {{"QT_QPA_PLATFORM", "offscreen"}}});
    const test::ChildOutcome outcome = child.Wait(std::chrono::seconds(30));
    if (outcome.exitStatus != 0 || outcome.out.empty()) return -1;
    const Clock::time_point painted{Clock::duration(std::stoll(outcome.out))};
    return std::chrono::duration<double, std::milli>(painted - spawned).count();
}

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// VANTREL_STARTUP_SUBJECT names another build of the probed program, to compare two.
const char* Subject() {
    const char* other = std::getenv("VANTREL_STARTUP_SUBJECT");
    return other && *other ? other : VANTREL_STARTUP_VANTREL;
}

void BM_StartUpToFirstPaint(benchmark::State& state) {
    std::vector<double> bare;
    std::vector<double> vantrel;
    // One turn each before measuring: the first start of a program reads its libraries from
    // disk, the later ones from the page cache.
    TimeToFirstPaint(VANTREL_STARTUP_BARE);
    TimeToFirstPaint(Subject());
    for (auto _ : state) {
        bare.push_back(TimeToFirstPaint(VANTREL_STARTUP_BARE));
        vantrel.push_back(TimeToFirstPaint(Subject()));
        if (bare.back() < 0 || vantrel.back() < 0) {
            state.SkipWithError("a window never painted");
            return;
        }
        state.SetIterationTime(vantrel.back() / 1000);
    }
    state.counters["bare_ms"] = Median(bare);
    state.counters["vantrel_ms"] = Median(vantrel);
    state.counters["ratio"] = Median(vantrel) / Median(bare);
}

BENCHMARK(BM_StartUpToFirstPaint)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(21);

}  // namespace
}  // namespace vantrel

BENCHMARK_MAIN();
