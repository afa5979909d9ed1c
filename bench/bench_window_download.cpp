// A 1 GiB chapter from the local site saved through the window, beside the same chapter
// saved by the download workflow alone through a view that shows nothing, in one run: what
// the window's progress display costs a fast download. Goal: the window at least 0.95 times
// as fast as the workflow alone.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string_view>
#include <vector>

#include "text/code_page.h"
#include "window_driver.h"
#include "workflow/chapter_download.h"

namespace vantrel::bench {
namespace {

constexpr std::int64_t kChapterBytes = std::int64_t{1} << 30;

test::Response HugeChapter() {
    test::Response response;
    response.headers = {{"Content-Type", "audio/mpeg"}};
    response.generatedSize = kChapterBytes;
    // An MPEG audio frame header first, so that the download takes the body for audio; the
    // rest need only be quick to make.
    response.generator = [](std::int64_t offset, std::span<char> chunk) {
        static constexpr std::string_view kFrameHeader = "\xFF\xFB\x90\x64";
        std::ranges::fill(chunk, '\xFF');
        for (std::int64_t i = offset;
             i < std::ssize(kFrameHeader) && i - offset < std::ssize(chunk); ++i) {
            chunk[static_cast<std::size_t>(i - offset)] = kFrameHeader[static_cast<std::size_t>(i)];
        }
    };
    return response;
}

// The list holds chapter 1 and the range is 1 to 2; nothing is shown and nobody stops it.
class BlindView : public BookView {
public:
    Text ReadEditText(EditBox box) override {
        return Text(box == EditBox::kFirstChapter ? "1" : box == EditBox::kEndChapter ? "2" : "");
    }
    int AppendListRow() override { return -1; }
    void SetListCellText(int, int, const Text&) override {}
    Text GetListCellText(int row, int column) override {
        return row == 0 && column == 1 ? Utf8ToText("第1集") : Text();
    }
    int ListRowCount() override { return 1; }
    void ClearList() override {}
    void BeginListFill() override {}
    void EndListFill() override {}
    void ShowMessageBox(const Text&) override {}
    bool ShowProgress(const ActivityProgress&) override { return true; }
    void ShowStatus(const Text&) override {}
};

void CheckSaved(benchmark::State& state, const std::filesystem::path& file) {
    std::error_code error;
    if (std::filesystem::file_size(file, error) != static_cast<std::uintmax_t>(kChapterBytes)) {
        state.SkipWithError("the chapter was not saved whole");
    }
}

// Each run starts with no earlier chapter to replace and nothing of it still to be written
// out, so that neither pays for the other's disk work.
void StartAfresh(const std::filesystem::path& saved) {
    std::filesystem::remove(saved);
    ::sync();
}

double SecondsFor(const std::function<void()>& work) {
    const auto start = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

double Median(std::vector<double> values) {
    std::ranges::sort(values);
    return values[values.size() / 2];
}

// The two take turns, so that whatever the disk and the machine do meanwhile falls on both;
// the median of the turns' ratios leaves out the turn a burst of disk writing happened to hit.
void BM_WindowBesideWorkflowAlone(benchmark::State& state) {
    WindowOnLocalSite window(test::SampleBook(1));
    window.site().ServeMediaFile(1, HugeChapter());
    const MessageBoxAnswerer answerer;
    window.ListBook();
    window.SetRange(1, 2);
    const Site site{.webHost = Text(window.site().webHost()),
                    .mediaHost = Text(window.site().mediaHost()),
                    .downloadFolder = window.downloadFolder()};
    // Both as the window downloads by default: into the book's folder, keeping its record.
    const DownloadOptions options{.bookFolder = true, .keepRecord = true};
    const std::filesystem::path saved = window.downloadFolder() / "三国演义" / "第1集.mp3";
    BlindView view;

    double workflowSeconds = 0;
    double windowSeconds = 0;
    std::vector<double> ratios;
    double fastestWorkflow = 1e9;
    double fastestWindow = 1e9;
    for (auto _ : state) {
        StartAfresh(saved);
        const double workflowTurn =
            SecondsFor([&] { OnDownloadClicked(view, Session{.site = site}, options); });
        CheckSaved(state, saved);
        StartAfresh(saved);
        const double windowTurn = SecondsFor([&] { window.ClickAndWait("按钮2"); });
        CheckSaved(state, saved);
        workflowSeconds += workflowTurn;
        windowSeconds += windowTurn;
        ratios.push_back(workflowTurn / windowTurn);
        fastestWorkflow = std::min(fastestWorkflow, workflowTurn);
        fastestWindow = std::min(fastestWindow, windowTurn);
    }
    const double mebibytes = static_cast<double>(state.iterations() * kChapterBytes) / (1 << 20);
    state.counters["workflow_MiB_per_s"] = mebibytes / workflowSeconds;
    state.counters["window_MiB_per_s"] = mebibytes / windowSeconds;
    state.counters["window_to_workflow"] = workflowSeconds / windowSeconds;
    state.counters["median_turn_ratio"] = Median(std::move(ratios));
    state.counters["fastest_turn_ratio"] = fastestWorkflow / fastestWindow;
}
BENCHMARK(BM_WindowBesideWorkflowAlone)
    ->Iterations(21)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace
}  // namespace vantrel::bench

int main(int argc, char** argv) { return vantrel::bench::RunWindowBenchmarks(argc, argv); }
