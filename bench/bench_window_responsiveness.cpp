// How the real window answers while it works against the local book site: the longest
// pause between two ticks of a 10 ms timer on the GUI thread (what a desktop's "not
// responding" check feels) while idle, while a play page's server says nothing, and while a
// 50 MB catalogue page of 800,000 chapters is queried and listed. Also how long Escape takes
// to close the progress dialog while the server is silent, how long the big query takes from
// the click to the list painted with its rows, and the process's peak memory meanwhile.
// Goals: gaps under 50, 50 and 100 ms; Escape under 200 ms; the big query under 3 s and
// 150 MiB.
#include <benchmark/benchmark.h>

#include <QCloseEvent>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QTimer>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "app/chapter_list_view.h"
#include "support/generated_catalogue_page.h"
#include "window_driver.h"

namespace vantrel::bench {
namespace {

using Clock = std::chrono::steady_clock;
using std::chrono::milliseconds;

constexpr int kBigBookChapters = 800'000;
const char kBigBookPath[] = "/yousheng/disp_800000.htm";

double Milliseconds(Clock::duration duration) {
    return std::chrono::duration<double, std::milli>(duration).count();
}

// Every tick of a 10 ms timer on the GUI thread, for the longest pause between two.
class TickRecorder {
public:
    TickRecorder() {
        timer_.setTimerType(Qt::PreciseTimer);
        QObject::connect(&timer_, &QTimer::timeout, [this] { ticks_.push_back(Clock::now()); });
        timer_.start(10);
    }

    // Counts a pause that overlaps the span, even if it began before or ended after it.
    double LongestGapMs(Clock::time_point from, Clock::time_point to) const {
        Clock::duration longest{};
        for (std::size_t i = 1; i < ticks_.size(); ++i) {
            if (ticks_[i] > from && ticks_[i - 1] < to) {
                longest = std::max(longest, ticks_[i] - ticks_[i - 1]);
            }
        }
        return Milliseconds(longest);
    }

private:
    QTimer timer_;
    std::vector<Clock::time_point> ticks_;
};

// Peak memory from now on: Linux sets the high-water mark back to the present size.
void ResetPeakMemory() { std::ofstream("/proc/self/clear_refs") << "5"; }

// A figure of /proc/self/status in MiB, such as "VmHWM:" (the peak) or "VmRSS:" (now).
double MemoryMiB(std::string_view figure) {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);) {
        if (line.starts_with(figure)) return std::stod(line.substr(figure.size())) / 1024;  // kB
    }
    return 0;
}

void BM_Idle(benchmark::State& state) {
    WindowOnLocalSite window(test::SampleBook(3));
    const TickRecorder ticks;
    for (auto _ : state) {
        const Clock::time_point from = Clock::now();
        RunFor(milliseconds(2000));
        state.counters["longest_gap_ms"] = ticks.LongestGapMs(from, Clock::now());
    }
}
BENCHMARK(BM_Idle)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

// Times set on the helper thread that plays the person and read on the GUI thread.
struct SilentServerTimes {
    std::atomic<Clock::rep> silentFrom{0};
    std::atomic<Clock::rep> silentTo{0};
    std::atomic<Clock::rep> escape{0};

    static Clock::time_point At(const std::atomic<Clock::rep>& time) {
        return Clock::time_point(Clock::duration(time.load()));
    }
    static void Mark(std::atomic<Clock::rep>& time) {
        time = Clock::now().time_since_epoch().count();
    }
};

// The book listed and the range set to chapter 1, whose play page's server sends its head
// and then nothing.
void ReadyToDownloadFromASilentServer(WindowOnLocalSite& window) {
    window.ListBook();
    test::Response silent = test::OkResponse(std::string(1000, ' '), "text/html");
    silent.stallAfterBytes = 0;
    window.site().ServePlayPage(1, silent);
    window.SetRange(1, 2);
}

// Downloads chapter 1, whose play page's server sends its head and then nothing. Two
// seconds and a bit into the silence a person presses Escape on the progress dialog: the
// key goes in the GUI thread's queue from outside, as the window system's would, and waits
// its turn. The bit differs from run to run, since a window that looks at its queue now and
// then answers sooner or later depending on when the key comes; the worst run counts.
void BM_SilentPlayPage(benchmark::State& state) {
    WindowOnLocalSite window(test::SampleBook(3));
    const MessageBoxAnswerer answerer;
    const TickRecorder ticks;
    ReadyToDownloadFromASilentServer(window);

    double longestGap = 0;
    double slowestEscape = 0;
    milliseconds silence(2000);
    for (auto _ : state) {
        const std::size_t requestsBefore = window.site().PlayPageRequests().size();
        SilentServerTimes times;
        std::atomic<QObject*> dialog{nullptr};
        // Made here: a key event made on another thread would make Qt's keyboard device there.
        auto press = std::make_unique<QKeyEvent>(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        auto release =
            std::make_unique<QKeyEvent>(QEvent::KeyRelease, Qt::Key_Escape, Qt::NoModifier);
        std::thread person([&] {
            while (window.site().PlayPageRequests().size() == requestsBefore || !dialog.load()) {
                std::this_thread::sleep_for(milliseconds(1));
            }
            SilentServerTimes::Mark(times.silentFrom);
            std::this_thread::sleep_for(silence);
            SilentServerTimes::Mark(times.silentTo);
            SilentServerTimes::Mark(times.escape);
            QCoreApplication::postEvent(dialog.load(), press.release());
            QCoreApplication::postEvent(dialog.load(), release.release());
        });
        std::optional<Clock::time_point> gone;
        window.Click("按钮2");
        RunUntil([&] {
            if (ActivityProgressDialog* shown = ShownProgressDialog()) dialog = shown;
            if (!gone && times.escape.load() != 0 && !ShownProgressDialog()) gone = Clock::now();
            return gone && window.Idle();
        });
        person.join();
        longestGap =
            std::max(longestGap, ticks.LongestGapMs(SilentServerTimes::At(times.silentFrom),
                                                    SilentServerTimes::At(times.silentTo)));
        slowestEscape =
            std::max(slowestEscape, Milliseconds(*gone - SilentServerTimes::At(times.escape)));
        silence += milliseconds(230);
    }
    state.counters["longest_gap_ms"] = longestGap;
    state.counters["slowest_escape_to_dialog_gone_ms"] = slowestEscape;
}
BENCHMARK(BM_SilentPlayPage)->Iterations(4)->Unit(benchmark::kMillisecond)->UseRealTime();

// The same silent play page, and half a second into the silence the person closes the
// window: how long until the activity has stopped and the window is gone, the program's
// last step before it ends.
void BM_CloseDuringSilentPlayPage(benchmark::State& state) {
    WindowOnLocalSite window(test::SampleBook(3));
    const MessageBoxAnswerer answerer;
    ReadyToDownloadFromASilentServer(window);
    for (auto _ : state) {
        std::atomic<Clock::rep> closed{0};
        std::thread person([&] {
            while (window.site().PlayPageRequests().empty()) {
                std::this_thread::sleep_for(milliseconds(1));
            }
            std::this_thread::sleep_for(milliseconds(500));
            closed = Clock::now().time_since_epoch().count();
            QCoreApplication::postEvent(&window.mainWindow(), new QCloseEvent());
        });
        window.Click("按钮2");
        RunUntil([&] { return closed.load() != 0 && !window.mainWindow().isVisible(); });
        person.join();
        state.counters["close_to_window_gone_ms"] =
            Milliseconds(Clock::now() - Clock::time_point(Clock::duration(closed.load())));
    }
}
BENCHMARK(BM_CloseDuringSilentPlayPage)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// Notes when the list first paints itself with every row in its model.
class ListPaintWatcher : public QObject {
public:
    ListPaintWatcher(ChapterListView& list, int rows) : list_(list), rows_(rows) {
        list_.viewport()->installEventFilter(this);
    }
    ~ListPaintWatcher() override { list_.viewport()->removeEventFilter(this); }

    std::optional<Clock::time_point> paintedAt;

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint && !paintedAt && list_.model()->rowCount() == rows_) {
            paintedAt = Clock::now();
        }
        return false;
    }

private:
    ChapterListView& list_;
    int rows_;
};

void BM_FiftyMegabyteCataloguePage(benchmark::State& state) {
    WindowOnLocalSite window(test::SampleBook(1));
    window.site().ServeWebPage(
        kBigBookPath, test::GeneratedCataloguePage(window.site().book(), kBigBookChapters));
    const TickRecorder ticks;
    for (auto _ : state) {
        ListPaintWatcher painted(window.Find<ChapterListView>("超级列表框_下载地址"),
                                 kBigBookChapters);
        ResetPeakMemory();
        const Clock::time_point clicked = Clock::now();
        window.StartQuery("https://" + window.site().webHost() + kBigBookPath);
        RunUntil([&] { return window.Idle() && painted.paintedAt; });
        state.counters["click_to_list_ms"] = Milliseconds(*painted.paintedAt - clicked);
        state.counters["longest_gap_ms"] = ticks.LongestGapMs(clicked, *painted.paintedAt);
        state.counters["peak_memory_MiB"] = MemoryMiB("VmHWM:");
        state.counters["listed_memory_MiB"] = MemoryMiB("VmRSS:");
        state.counters["rows"] = window.ListedRows();
    }
}
BENCHMARK(BM_FiftyMegabyteCataloguePage)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace
}  // namespace vantrel::bench

int main(int argc, char** argv) { return vantrel::bench::RunWindowBenchmarks(argc, argv); }
