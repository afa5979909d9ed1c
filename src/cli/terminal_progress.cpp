#include "cli/terminal_progress.h"

#include <sys/ioctl.h>
#include <unistd.h>

#include <cerrno>
#include <string>

#include "cli/progress_line.h"
#include "cli/terminal_text.h"
#include "workflow/progress_words.h"

namespace vantrel {

namespace {

// Often enough to look smooth, seldom enough not to flicker or cost a fast transfer time.
constexpr std::chrono::milliseconds kRedrawInterval(100);
constexpr int kFallbackColumns = 80;

// "\r" returns to the line's start, "ESC [ K" erases what the last, longer line left.
constexpr std::string_view kLineStart = "\r";
constexpr std::string_view kEraseToEnd = "\x1b[K";

}  // namespace

TerminalProgress::TerminalProgress(int descriptor, bool quiet)
    : descriptor_(descriptor), live_(::isatty(descriptor) == 1), quiet_(quiet) {}

void TerminalProgress::Show(const ActivityProgress& progress) {
    if (quiet_) return;
    if (live_) {
        ShowLive(progress);
    } else {
        ShowChapterStart(progress);
    }
    last_ = progress;
    seenAny_ = true;
}

void TerminalProgress::Note(std::string_view line) {
    Clear();
    Write(std::string(line) + "\n");
}

void TerminalProgress::Clear() {
    if (!lineShown_) return;
    Write(std::string(kLineStart) + std::string(kEraseToEnd));
    lineShown_ = false;
}

void TerminalProgress::ShowLive(const ActivityProgress& progress) {
    const Clock::time_point now = Clock::now();
    if (!seenAny_ || StartsNewTransfer(last_, progress)) {
        rate_.Restart(progress.transfer.received, now);
    } else {
        rate_.Sample(progress.transfer.received, now);
        if (lineShown_ && now < nextDraw_) return;
    }
    nextDraw_ = now + kRedrawInterval;
    const std::string text = LiveProgressText(progress, rate_.bytesPerSecond());
    // The last column stays free: some terminals wrap as soon as it is written.
    Write(std::string(kLineStart) + FitToColumns(text, Columns() - 1) + std::string(kEraseToEnd));
    lineShown_ = true;
}

void TerminalProgress::ShowChapterStart(const ActivityProgress& progress) {
    const bool chapter = progress.stage != ActivityProgress::Stage::kCataloguePage;
    if (chapter && (!seenAny_ || progress.chapterOrdinal != last_.chapterOrdinal)) {
        Write(ActivityPlaceText(progress) + "\n");
    }
}

void TerminalProgress::Write(std::string_view bytes) const {
    while (!bytes.empty()) {
        const ssize_t written = ::write(descriptor_, bytes.data(), bytes.size());
        if (written < 0 && errno == EINTR) continue;
        // Nobody reads progress that cannot be written; the run goes on without it.
        if (written <= 0) return;
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
}

int TerminalProgress::Columns() const {
    winsize size{};
    if (::ioctl(descriptor_, TIOCGWINSZ, &size) == 0 && size.ws_col > 0) return size.ws_col;
    return kFallbackColumns;
}

}  // namespace vantrel
