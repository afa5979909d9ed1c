/*
 * Carries the workflow's view calls onto the main window's controls. Outside a fill, each call
 * runs its work through activity_.gui().Run and waits for it. Between BeginListFill and
 * EndListFill, new rows and their cells live in fill_ on the calling thread, numbered after the
 * rows the list already had, and EndListFill hands them to the model in one AppendRows call.
 */
#include "app/window_book_view.h"

#include <algorithm>
#include <limits>
#include <utility>

#include "app/message_boxes.h"
#include "app/qt_text.h"

namespace vantrel {

WindowBookView::WindowBookView(QLineEdit& address, QLineEdit& firstChapter, QLineEdit& endChapter,
                               ChapterListModel& chapters, ElidedLabel& status,
                               ActivityMonitor& activity)
    : address_(address),
      firstChapter_(firstChapter),
      endChapter_(endChapter),
      chapters_(chapters),
      status_(status),
      activity_(activity) {}

Text WindowBookView::ReadEditText(EditBox box) {
    return activity_.gui().Run([&] { return QStringToText(EditBoxFor(box).text()); });
}

// During a fill the new row's number is firstRow plus the rows gathered so far: with 10 rows
// before the fill and 3 gathered, it is 13. -1 when that number would pass the largest int.
int WindowBookView::AppendListRow() {
    if (!fill_) return activity_.gui().Run([this] { return chapters_.AppendRow(); });
    const int count = fill_->rows.size();
    if (count == std::numeric_limits<int>::max() - fill_->firstRow) return -1;
    fill_->rows.AppendEmpty();
    return fill_->firstRow + count;
}

// A cell the fill holds is written there; any other, including a column FilledRow refuses, goes to
// the model on the GUI thread.
void WindowBookView::SetListCellText(int row, int column, const Text& text) {
    if (const int filled = FilledRow(row, column); filled >= 0) {
        fill_->rows.Set(filled, column, text.view());
        return;
    }
    activity_.gui().Run([&] { chapters_.SetCell(row, column, text); });
}

Text WindowBookView::GetListCellText(int row, int column) {
    if (const int filled = FilledRow(row, column); filled >= 0) {
        return Text(fill_->rows.Get(filled, column));
    }
    return activity_.gui().Run([&] { return chapters_.Cell(row, column); });
}

int WindowBookView::ListRowCount() {
    if (fill_) return fill_->firstRow + fill_->rows.size();
    return activity_.gui().Run([this] { return chapters_.rowCount(); });
}

// A fill under way restarts empty but stays open, so its later rows are numbered again from row 0.
void WindowBookView::ClearList() {
    if (fill_) *fill_ = Fill();
    activity_.gui().Run([this] { chapters_.Clear(); });
}

void WindowBookView::ReserveListRows(int rowCount) { reservedRows_ = std::max(rowCount, 0); }

// A second Begin during a fill does nothing; the reserve is used once, then reset to 0 for the
// next fill.
void WindowBookView::BeginListFill() {
    if (fill_) return;
    fill_.emplace();
    fill_->rows.reserve(std::exchange(reservedRows_, 0));
    fill_->firstRow = activity_.gui().Run([this] { return chapters_.rowCount(); });
}

void WindowBookView::EndListFill() {
    if (!fill_) return;
    // fill_ is reset before the rows go to the GUI thread, so the view has left the fill by the
    // time they reach the list.
    ChapterRows rows = std::move(fill_->rows);
    fill_.reset();
    activity_.gui().Run([&] { chapters_.AppendRows(std::move(rows)); });
}

void WindowBookView::ShowMessageBox(const Text& text) {
    ShowBox([&] { ShowInformationBox(text); });
}

void WindowBookView::ShowDownloadSummary(const Text& message, const std::filesystem::path& folder) {
    ShowDownloadSummary(message, folder, false);
}

void WindowBookView::ShowDownloadSummary(const Text& message, const std::filesystem::path& folder,
                                         bool someFailed) {
    // The choice is kept for TakeRetryRequest; a box skipped because the window was abandoned
    // leaves the earlier value.
    ShowBox([&] { retryRequested_ = vantrel::ShowDownloadSummary(message, folder, someFailed); });
}

// The list shows the chapter saved at once, not at the download's end: a long download
// stopped halfway shows what it kept.
void WindowBookView::ChapterSaved(int number, const std::string& fileName) {
    // Chapter numbers count from 1, rows from 0.
    activity_.gui().Run([&] { chapters_.MarkSaved(number - 1, fileName); });
}

void WindowBookView::ShowBox(const std::function<void()>& show) {
    activity_.gui().Run([&] {
        // A box after the user closed the window would keep the program waiting for
        // someone who has gone.
        if (activity_.abandoned()) return;
        activity_.StepAside();
        show();
    });
}

bool WindowBookView::ShowProgress(const ActivityProgress& progress) {
    return activity_.Report(progress);
}

void WindowBookView::ShowStatus(const Text& status) { ShowStatusWithDetail(status, Text()); }

// The line has room for one line of text; the message box that follows a long summary
// shows the rest, and the tooltip what lies behind it.
void WindowBookView::ShowStatusWithDetail(const Text& status, const Text& detail) {
    activity_.gui().Run([&] {
        // Only the first line of the status, trimmed, goes on the label; later lines are dropped
        // here.
        status_.setText(TextToQString(status).section(QLatin1Char('\n'), 0, 0).trimmed());
        status_.SetDetail(TextToQString(detail));
    });
}

const StopSignal* WindowBookView::stopSignal() { return &activity_.stopSignal(); }

// kAddress and any value outside the enum end at the address box.
QLineEdit& WindowBookView::EditBoxFor(EditBox box) {
    switch (box) {
        case EditBox::kFirstChapter:
            return firstChapter_;
        case EditBox::kEndChapter:
            return endChapter_;
        case EditBox::kAddress:
            break;
    }
    return address_;
}

int WindowBookView::FilledRow(int row, int column) const {
    if (!fill_ || !ChapterListModel::HoldsColumn(column)) return -1;
    // With firstRow 10 and 3 rows gathered, rows 10 to 12 map to 0 to 2; row 9 or 13 gives -1 and
    // goes to the model.
    const int index = row - fill_->firstRow;
    return index >= 0 && index < fill_->rows.size() ? index : -1;
}

}  // namespace vantrel
