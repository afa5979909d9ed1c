/*
 * Implements the book view for a terminal. Edit boxes and list rows are kept in memory, with two
 * columns per row. Message boxes are printed as notes, and progress is forwarded to
 * TerminalProgress. The latest status, its detail and the download summary are stored for later
 * reading.
 */
#include "cli/terminal_book_view.h"

#include "cli/terminal_text.h"
#include "text/code_page.h"

namespace vantrel {

namespace {

// A message equal to either of these two texts is not printed by ShowMessageBox.
bool AnswersWhetherTheFolderExisted(const Text& message) {
    static const Text existed = Utf8ToText("真");
    static const Text created = Utf8ToText("假");
    return message == existed || message == created;
}

}  // namespace

TerminalBookView::TerminalBookView(TerminalProgress& progress) : progress_(progress) {}

// A box that was never set reads as empty text.
Text TerminalBookView::ReadEditText(EditBox box) {
    const auto found = editBoxes_.find(box);
    return found == editBoxes_.end() ? Text() : found->second;
}

int TerminalBookView::AppendListRow() {
    rows_.emplace_back();
    // Returns the new row's index, so the first call gives 0.
    return static_cast<int>(rows_.size()) - 1;
}

void TerminalBookView::SetListCellText(int row, int column, const Text& text) {
    // Writes outside the rows or the two columns are ignored.
    if (Exists(row, column)) rows_[row][column] = text;
}

Text TerminalBookView::GetListCellText(int row, int column) {
    return Exists(row, column) ? rows_[row][column] : Text();
}

int TerminalBookView::ListRowCount() { return static_cast<int>(rows_.size()); }

void TerminalBookView::ClearList() { rows_.clear(); }

void TerminalBookView::ReserveListRows(int rowCount) {
    // A count of zero or less reserves nothing.
    if (rowCount > 0) rows_.reserve(static_cast<std::size_t>(rowCount));
}

void TerminalBookView::ShowMessageBox(const Text& text) {
    if (AnswersWhetherTheFolderExisted(text)) return;
    progress_.Note(PrintableText(TextToUtf8(text), true));
}

bool TerminalBookView::ShowProgress(const ActivityProgress& progress) {
    progress_.Show(progress);
    // Returns false once a stop is requested, telling the caller to stop.
    return !stop_.requested();
}

void TerminalBookView::ShowStatus(const Text& status) { ShowStatusWithDetail(status, Text()); }

void TerminalBookView::ShowStatusWithDetail(const Text& status, const Text& detail) {
    // Each call replaces both fields, so only the last status is kept.
    status_ = status;
    statusDetail_ = detail;
}

void TerminalBookView::ShowDownloadSummary(const Text& message,
                                           const std::filesystem::path& folder) {
    downloadSummary_ = DownloadSummary{.message = message, .folder = folder};
}

std::string TerminalBookView::StatusLine() const {
    std::string line = TextToUtf8(status_);
    // The detail, when there is one, follows the status in full-width parentheses.
    if (!statusDetail_.empty()) line += "（" + TextToUtf8(statusDetail_) + "）";
    return PrintableText(line);
}

bool TerminalBookView::Exists(int row, int column) const {
    // Rows have exactly two columns, numbered 0 and 1.
    return row >= 0 && row < static_cast<int>(rows_.size()) && column >= 0 && column < 2;
}

}  // namespace vantrel
