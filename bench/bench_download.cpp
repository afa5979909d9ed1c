// 100 chapters of about 1 MiB through the whole download (play page, media file, audio
// check, part file, data and folder put on disk, rename) against one curl process fetching
// the same 200 addresses into files, in the same run. Each iteration times both, one after
// the other, so that both see the same machine; ratio is the download's time over curl's.
// The argument says how the window's download runs: 0 plain, as of old; 1 into the book's
// folder keeping its record (every chapter fetched again: the record is updated after each);
// 2 the same with tags written. Goals: ratio at most 1.1 plain and with the record, 1.2
// with tags.
//
// BM_RerunOverSavedChapters: a second run over 1,000 saved chapters of a book that keeps its
// record, from the listed book to the closing summary: the record read, every file looked
// at, nothing fetched. Goal: under 1 s.

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <string>

#include "support/fixture_book.h"
#include "support/fixture_pages.h"
#include "support/fixture_site.h"
#include "support/temporary_folder.h"
#include "text/code_page.h"
#include "workflow/book_query.h"
#include "workflow/chapter_download.h"
#include "workflow/download_chapters.h"
#include "workflow/fake_book_view.h"
#include "workflow/globals.h"
#include "workflow/query_book.h"

namespace vantrel {
namespace {

using Clock = std::chrono::steady_clock;

constexpr int kChapters = 100;
// Silent MP3 frames of 417 bytes, 38.28 a second: 66 s come to about 1 MiB.
constexpr double kSecondsPerChapter = 66.0;

// Shows nothing: the window's cost is not the download's.
class SilentView : public test::FakeBookView {
public:
    bool ShowProgress(const ActivityProgress&) override { return true; }
};

// One "url" and "output" pair per address, in the order the download asks for them.
std::string WriteCurlConfig(const test::FixtureSite& site, const std::filesystem::path& folder) {
    std::filesystem::create_directories(folder);
    const std::filesystem::path config = folder / "addresses.txt";
    std::ofstream out(config);
    const auto playPages = site.PlayPageRequests();
    for (int number = 1; number <= kChapters; ++number) {
        const std::string name = std::to_string(number);
        out << "url = \"https://" << site.webHost() << playPages[number - 1].target << "\"\n"
            << "output = \"" << (folder / (name + ".htm")).string() << "\"\n"
            << "url = \"http://" << site.mediaHost() << MediaPath(site.book(), number) << "\"\n"
            << "output = \"" << (folder / (name + ".mp3")).string() << "\"\n";
    }
    return config.string();
}

double Seconds(Clock::duration duration) { return std::chrono::duration<double>(duration).count(); }

DownloadOptions OptionsFor(std::int64_t variant) {
    if (variant == 0) return DownloadOptions{};
    return DownloadOptions{
        .bookFolder = true, .keepRecord = true, .force = true, .tags = variant == 2};
}

void BM_DownloadAgainstCurl(benchmark::State& state) {
    InitGlobals();
    const test::FixtureSite site(test::SampleBook(kChapters, kSecondsPerChapter));
    const test::TemporaryFolder downloads;
    const Site description{.webHost = Text(site.webHost()),
                           .mediaHost = Text(site.mediaHost()),
                           .downloadFolder = downloads.path() / kDownloadFolderName};
    SilentView view;
    view.editBoxes[EditBox::kAddress] = Text(site.CatalogueUrl());
    view.editBoxes[EditBox::kFirstChapter] = Text("1");
    view.editBoxes[EditBox::kEndChapter] = Text(std::to_string(kChapters + 1));
    const Session session{.site = description};
    const DownloadOptions options = OptionsFor(state.range(0));
    OnQueryClicked(view, description);
    // Warms up, and shows curl the play-page addresses.
    OnDownloadClicked(view, session, options);
    const std::string curl = "curl --silent --show-error --fail --insecure --config '" +
                             WriteCurlConfig(site, downloads.path() / "curl") + "'";
    const std::filesystem::path folder =
        options.bookFolder ? description.downloadFolder / "三国演义" : description.downloadFolder;
    const Text complete = Utf8ToText("下载完成\n文件保存在：" + folder.string());

    double workflowSeconds = 0;
    double curlSeconds = 0;
    for (auto _ : state) {
        const Clock::time_point start = Clock::now();
        OnDownloadClicked(view, session, options);
        const Clock::time_point downloaded = Clock::now();
        if (std::system(curl.c_str()) != 0) state.SkipWithError("curl failed");
        const Clock::time_point fetched = Clock::now();
        if (view.summaries.back().message != complete) state.SkipWithError("a chapter failed");
        state.SetIterationTime(Seconds(downloaded - start));
        workflowSeconds += Seconds(downloaded - start);
        curlSeconds += Seconds(fetched - downloaded);
    }
    const auto iterations = static_cast<double>(state.iterations());
    state.counters["workflow_ms"] = 1000 * workflowSeconds / iterations;
    state.counters["curl_ms"] = 1000 * curlSeconds / iterations;
    state.counters["ratio"] = workflowSeconds / curlSeconds;
    state.SetBytesProcessed(state.iterations() * kChapters * (1 << 20));
    FreeGlobals();
}
BENCHMARK(BM_DownloadAgainstCurl)
    ->Arg(0)
    ->Arg(1)
    ->Arg(2)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(10);

class NoProgress : public ActivityObserver {
public:
    bool ShowProgress(const ActivityProgress&) override { return true; }
};

void BM_RerunOverSavedChapters(benchmark::State& state) {
    constexpr int kSaved = 1000;
    const test::FixtureSite site(test::SampleBook(kSaved, 0.05));
    const test::TemporaryFolder downloads;
    const Session session{.site = {.webHost = Text(site.webHost()),
                                   .mediaHost = Text(site.mediaHost()),
                                   .downloadFolder = downloads.path() / kDownloadFolderName}};
    NoProgress observer;
    const QueryResult query = QueryBook(Text(site.CatalogueUrl()), session, observer);
    const DownloadRequest request{.chapters = ChapterRange{1, kSaved + 1, kSaved},
                                  .folder = session.site.downloadFolder,
                                  .options = {.bookFolder = true, .keepRecord = true}};
    if (!DownloadChapters(query.book, request, session, observer).complete()) {
        state.SkipWithError("the first run failed");
    }
    const std::size_t requests = site.MediaRequests().size();
    for (auto _ : state) {
        const DownloadResult again = DownloadChapters(query.book, request, session, observer);
        if (again.Count(ChapterOutcome::Status::kSkipped) != kSaved) {
            state.SkipWithError("a chapter was not skipped");
        }
    }
    if (site.MediaRequests().size() != requests) state.SkipWithError("a chapter was fetched");
}
BENCHMARK(BM_RerunOverSavedChapters)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
}  // namespace vantrel

BENCHMARK_MAIN();
