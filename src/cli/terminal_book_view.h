#pragma once

#include <array>
#include <filesystem>
#include <map>
#include <optional>
#include <vector>

#include "cli/terminal_progress.h"
#include "http/stop_signal.h"
#include "workflow/book_view.h"

namespace vantrel {

// The window as a terminal run has it. The edit boxes hold what the command line gave, the
// chapter list stays in memory for the command to print, progress goes to standard error,
// and the user stops the activity with a signal, which raises stop().
//
// There are no message boxes to answer. The download's "真" or "假" tells whether the
// folder existed, which nobody at a terminal asked, so it is dropped; any other box's text
// is written to standard error, where it cannot be missed. The closing summary and the
// status line are kept for the command, which knows whether they are a result for
// standard output or a reason for standard error.
class TerminalBookView : public BookView {
public:
    explicit TerminalBookView(TerminalProgress& progress);

    void SetEditText(EditBox box, const Text& text) { editBoxes_[box] = text; }

    Text ReadEditText(EditBox box) override;

    int AppendListRow() override;
    void SetListCellText(int row, int column, const Text& text) override;
    Text GetListCellText(int row, int column) override;
    int ListRowCount() override;
    void ClearList() override;
    void ReserveListRows(int rowCount) override;
    void BeginListFill() override {}
    void EndListFill() override {}

    void ShowMessageBox(const Text& text) override;

    bool ShowProgress(const ActivityProgress& progress) override;
    void ShowStatus(const Text& status) override;
    void ShowStatusWithDetail(const Text& status, const Text& detail) override;
    void ShowDownloadSummary(const Text& message, const std::filesystem::path& folder) override;

    const StopSignal* stopSignal() override { return &stop_; }
    StopSignal& stop() { return stop_; }

    // The status line of the last activity, with what lies behind it, as one line for
    // standard error.
    std::string StatusLine() const;
    const Text& status() const { return status_; }
    // The last download's closing message and where it saved the chapters; empty when the
    // download ended before it began.
    struct DownloadSummary {
        Text message;
        std::filesystem::path folder;
    };
    const std::optional<DownloadSummary>& downloadSummary() const { return downloadSummary_; }

    // Takes the live progress line away before output that follows the activity.
    void EndProgress() { progress_.Clear(); }
    // A line for the user on standard error, above the progress line.
    void Note(std::string_view line) { progress_.Note(line); }

private:
    bool Exists(int row, int column) const;

    TerminalProgress& progress_;
    StopSignal stop_;
    std::map<EditBox, Text> editBoxes_;
    std::vector<std::array<Text, 2>> rows_;
    Text status_;
    Text statusDetail_;
    std::optional<DownloadSummary> downloadSummary_;
};

}  // namespace vantrel
