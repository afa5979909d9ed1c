// From the click on 查询 to a filled list, for books of 10,000, 100,000 and 800,000 chapters
// served by the local HTTPS site: fetch, patterns and the list fill through a headless view
// that keeps its rows the way the window's model does. Goals: 10,000 chapters under 50 ms;
// 100,000 chapters at most 12 times the 10,000 (BM_TenfoldChapters); 800,000 chapters (a
// page of about 60 MB) under 3 s with a peak memory under 150 MiB and under three times the
// page. The peak is that of a child process that runs one query and nothing else, since
// this process also runs the site and holds its pages.

#include <benchmark/benchmark.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>

#include <chrono>
#include <string>
#include <string_view>

#include "support/fixture_site.h"
#include "workflow/book_query.h"
#include "workflow/fake_book_view.h"
#include "workflow/globals.h"

extern char** environ;

namespace vantrel {
namespace {

constexpr std::string_view kQueryOnceFlag = "--query-once";
constexpr double kBytesPerMiB = 1024.0 * 1024.0;

Site SiteOf(const std::string& webHost, const std::string& mediaHost) {
    return Site{.webHost = Text(webHost), .mediaHost = Text(mediaHost), .downloadFolder = {}};
}

// A book of that many chapters on its own local site, and a view whose address box names it.
struct ListedBook {
    explicit ListedBook(int chapterCount)
        : chapters(chapterCount),
          site(test::CatalogueOnlyBook(chapterCount)),
          description(SiteOf(site.webHost(), site.mediaHost())) {
        view.editBoxes[EditBox::kAddress] = Text(site.CatalogueUrl());
    }

    // True when the list shows every chapter.
    bool Query() {
        OnQueryClicked(view, description);
        return view.rows.size() == static_cast<std::size_t>(chapters);
    }

    const int chapters;
    test::FixtureSite site;
    const Site description;
    test::FakeBookView view;
};

// The child's side: one query in a fresh process; exits with 0 when every chapter was listed.
int QueryOnce(const std::string& webHost, const std::string& mediaHost, const std::string& address,
              int chapterCount) {
    InitGlobals();
    test::FakeBookView view;
    view.editBoxes[EditBox::kAddress] = Text(address);
    OnQueryClicked(view, SiteOf(webHost, mediaHost));
    const bool listed = view.rows.size() == static_cast<std::size_t>(chapterCount);
    FreeGlobals();
    return listed ? 0 : 1;
}

// The peak resident memory of a child process that runs one query of book; 0 when the child
// failed.
double ChildPeakMiB(const ListedBook& book) {
    std::string arguments[] = {std::string(kQueryOnceFlag), book.site.webHost(),
                               book.site.mediaHost(), book.site.CatalogueUrl(),
                               std::to_string(book.chapters)};
    char program[] = "/proc/self/exe";
    char* argv[] = {program,
                    arguments[0].data(),
                    arguments[1].data(),
                    arguments[2].data(),
                    arguments[3].data(),
                    arguments[4].data(),
                    nullptr};
    pid_t child = 0;
    if (posix_spawn(&child, program, nullptr, nullptr, argv, environ) != 0) return 0;
    int status = 0;
    rusage usage{};
    if (wait4(child, &status, 0, &usage) != child) return 0;
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return 0;
    return static_cast<double>(usage.ru_maxrss) * 1024.0 / kBytesPerMiB;  // ru_maxrss is in KiB
}

void BM_Query(benchmark::State& state) {
    ListedBook book(static_cast<int>(state.range(0)));
    InitGlobals();
    for (auto _ : state) {
        if (!book.Query()) state.SkipWithError("the list was not filled");
    }
    const double pageBytes = static_cast<double>(gBookPageText.length());
    FreeGlobals();

    const double peakMiB = ChildPeakMiB(book);
    if (peakMiB == 0) state.SkipWithError("the query in a child process failed");
    state.counters["page_MiB"] = pageBytes / kBytesPerMiB;
    state.counters["peak_MiB"] = peakMiB;
    state.counters["peak_per_page"] = peakMiB * kBytesPerMiB / pageBytes;
}
BENCHMARK(BM_Query)->Arg(10'000)->Arg(100'000)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_Query)->Arg(800'000)->Iterations(3)->Unit(benchmark::kMillisecond)->UseRealTime();

// The two sizes queried in turn, so that both see the same machine load: the ratio of their
// times says whether the cost per chapter stays the same.
void BM_TenfoldChapters(benchmark::State& state) {
    ListedBook small(10'000);
    ListedBook large(100'000);
    InitGlobals();
    std::chrono::duration<double> smallTime{0};
    std::chrono::duration<double> largeTime{0};
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        const bool smallListed = small.Query();
        const auto between = std::chrono::steady_clock::now();
        const bool largeListed = large.Query();
        const auto end = std::chrono::steady_clock::now();
        if (!smallListed || !largeListed) state.SkipWithError("the list was not filled");
        smallTime += between - start;
        largeTime += end - between;
        state.SetIterationTime(std::chrono::duration<double>(end - start).count());
    }
    FreeGlobals();
    const auto iterations = static_cast<double>(state.iterations());
    state.counters["ms_10k"] = smallTime.count() * 1000 / iterations;
    state.counters["ms_100k"] = largeTime.count() * 1000 / iterations;
    state.counters["ratio"] = largeTime / smallTime;
}
BENCHMARK(BM_TenfoldChapters)->Unit(benchmark::kMillisecond)->UseManualTime();

}  // namespace
}  // namespace vantrel

int main(int argc, char** argv) {
    if (argc == 6 && argv[1] == vantrel::kQueryOnceFlag) {
        return vantrel::QueryOnce(argv[2], argv[3], argv[4], std::stoi(argv[5]));
    }
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
