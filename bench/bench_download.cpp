// 100 chapters of about 1 MiB through the whole download (play page, media file, audio
// check, part file, data and folder put on disk, rename) against one curl process fetching
// the same 200 addresses into files, in the same run. Each iteration times both, one after
// the other, so that both see the same machine; ratio is the download's time over curl's.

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
#include "workflow/fake_book_view.h"
#include "workflow/globals.h"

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
    OnQueryClicked(view, description);
    OnDownloadClicked(view, description);  // warms up, and shows curl the play-page addresses
    const std::string curl = "curl --silent --show-error --fail --insecure --config '" +
                             WriteCurlConfig(site, downloads.path() / "curl") + "'";
    const Text complete =
        Utf8ToText("下载完成\n文件保存在：" + description.downloadFolder.string());

    double workflowSeconds = 0;
    double curlSeconds = 0;
    for (auto _ : state) {
        const Clock::time_point start = Clock::now();
        OnDownloadClicked(view, description);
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
BENCHMARK(BM_DownloadAgainstCurl)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

}  // namespace
}  // namespace vantrel

BENCHMARK_MAIN();
