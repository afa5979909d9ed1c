// From the click on 查询 to a filled list, for books of 10,000, 100,000 and 800,000 chapters
// served by the local HTTPS site: fetch, patterns and the list fill through a headless view
// that keeps its rows the way the window's model does. Goals: 10,000 chapters under 50 ms;
// 100,000 chapters at most 12 times the 10,000 (BM_TenfoldChapters); 800,000 chapters (a
// page of about 50 MB) under 3 s with a peak memory under 150 MiB and under three times the
// page. The peak is that of a child process that runs one query and nothing else, since
// this process also runs the site and holds its pages.

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>
#include <string_view>

#include "support/fixture_site.h"
#include "workflow/book_query.h"
#include "workflow/fake_book_view.h"
#include "workflow/globals.h"

namespace vantrel {
namespace {

constexpr std::string_view kChildFlag = "--queries-in-child";
constexpr double kBytesPerMiB = 1024.0 * 1024.0;

// The window as the query sees it, its address box naming a book of chapterCount chapters.
struct Querier {
    Querier(const std::string& webHost, const std::string& mediaHost, const std::string& address,
            int chapterCount)
        : chapters(chapterCount),
          description{
              .webHost = Text(webHost), .mediaHost = Text(mediaHost), .downloadFolder = {}} {
        view.editBoxes[EditBox::kAddress] = Text(address);
    }

    // True when the list shows every chapter.
    bool Query() {
        OnQueryClicked(view, description);
        return view.rows.size() == chapters;
    }

    const int chapters;
    const Site description;
    test::FakeBookView view;
};

// A book of that many chapters on its own local site, and the window that queries it.
struct ListedBook {
    explicit ListedBook(int chapterCount)
        : site(test::CatalogueOnlyBook(chapterCount)),
          querier(site.webHost(), site.mediaHost(), site.CatalogueUrl(), chapterCount) {}

    bool Query() { return querier.Query(); }

    test::FixtureSite site;
    Querier querier;
};

// Peak resident memory of this process since it started, from the kernel's high-water
// mark. Unlike the rusage a parent collects, it leaves out the memory of the process that
// spawned this one.
double PeakMiBOfThisProcess() {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);) {
        if (line.starts_with("VmHWM:")) return std::stod(line.substr(6)) * 1024.0 / kBytesPerMiB;
    }
    return 0;
}

// The child's side: queries in a fresh process, then its peak memory in MiB on standard
// output. Exits with 0 when every query listed every chapter.
int QueryInChild(Querier querier, int queries) {
    InitGlobals();
    bool listed = true;
    for (int i = 0; i < queries; ++i) listed = querier.Query() && listed;
    FreeGlobals();
    std::cout << PeakMiBOfThisProcess() << std::endl;
    return listed ? 0 : 1;
}

// The peak resident memory of a child process that queries book that many times in a row;
// 0 when the child failed.
double ChildPeakMiB(const ListedBook& book, int queries) {
    const std::string command =
        std::filesystem::read_symlink("/proc/self/exe").string() + " " + std::string(kChildFlag) +
        " " + book.site.webHost() + " " + book.site.mediaHost() + " " + book.site.CatalogueUrl() +
        " " + std::to_string(book.querier.chapters) + " " + std::to_string(queries);
    FILE* child = popen(command.c_str(), "r");
    if (!child) return 0;
    double peakMiB = 0;
    const bool read = std::fscanf(child, "%lf", &peakMiB) == 1;
    return pclose(child) == 0 && read ? peakMiB : 0;
}

// peak_MiB is the goal's figure; peak_second_MiB shows what a second query of the same book
// costs, with the first one's list still showing while the page is fetched and searched.
void BM_Query(benchmark::State& state) {
    ListedBook book(static_cast<int>(state.range(0)));
    InitGlobals();
    for (auto _ : state) {
        if (!book.Query()) state.SkipWithError("the list was not filled");
    }
    const Text& page = gBookPageText;
    const double pageBytes = static_cast<double>(page.length());
    FreeGlobals();

    const double peakMiB = ChildPeakMiB(book, 1);
    const double secondPeakMiB = ChildPeakMiB(book, 2);
    if (peakMiB == 0 || secondPeakMiB == 0) state.SkipWithError("a query in a child failed");
    state.counters["page_MiB"] = pageBytes / kBytesPerMiB;
    state.counters["peak_MiB"] = peakMiB;
    state.counters["peak_per_page"] = peakMiB * kBytesPerMiB / pageBytes;
    state.counters["peak_second_MiB"] = secondPeakMiB;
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
    if (argc == 7 && argv[1] == vantrel::kChildFlag) {
        return vantrel::QueryInChild(
            vantrel::Querier(argv[2], argv[3], argv[4], std::stoi(argv[5])), std::stoi(argv[6]));
    }
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
