#pragma once

#include <QLabel>
#include <QLineEdit>
#include <optional>
#include <string>
#include <utility>

#include "app/activity_monitor.h"
#include "app/chapter_list_model.h"
#include "app/elided_label.h"
#include "workflow/book_view.h"

namespace vantrel {

// The main window's controls as the query and the download see them from the activity's
// thread: every call that touches a control is carried to the GUI thread and returns once
// done there. Rows of a list fill are gathered on the calling thread instead and reach the
// list in one batch at its end.
class WindowBookView : public BookView {
public:
    WindowBookView(QLineEdit& address, QLineEdit& firstChapter, QLineEdit& endChapter,
                   ChapterListModel& chapters, ElidedLabel& status, ActivityMonitor& activity);

    Text ReadEditText(EditBox box) override;

    int AppendListRow() override;
    void SetListCellText(int row, int column, const Text& text) override;
    Text GetListCellText(int row, int column) override;
    int ListRowCount() override;
    void ClearList() override;
    void ReserveListRows(int rowCount) override;
    void BeginListFill() override;
    void EndListFill() override;

    void ShowMessageBox(const Text& text) override;
    void ShowDownloadSummary(const Text& message, const std::filesystem::path& folder) override;
    // The closing message offers to fetch the failed chapters again when some failed.
    void ShowDownloadSummary(const Text& message, const std::filesystem::path& folder,
                             bool someFailed) override;
    // Whether the user chose, in the last closing message, to fetch the failed chapters
    // again; asking forgets it. GUI thread.
    bool TakeRetryRequest() { return std::exchange(retryRequested_, false); }

    // Marks the chapter's row in the list as saved.
    void ChapterSaved(int number, const std::string& fileName) override;

    bool ShowProgress(const ActivityProgress& progress) override;
    void ShowStatus(const Text& status) override;
    void ShowStatusWithDetail(const Text& status, const Text& detail) override;

    const StopSignal* stopSignal() override;

private:
    // The rows of a fill under way: they follow the firstRow rows the list held before.
    struct Fill {
        int firstRow = 0;
        ChapterRows rows;
    };

    QLineEdit& EditBoxFor(EditBox box);
    // Where the fill under way holds the cell; -1 when it holds none.
    int FilledRow(int row, int column) const;
    // Shows a box unless the user has left; the progress dialog steps aside meanwhile.
    void ShowBox(const std::function<void()>& show);

    QLineEdit& address_;
    QLineEdit& firstChapter_;
    QLineEdit& endChapter_;
    ChapterListModel& chapters_;
    ElidedLabel& status_;
    ActivityMonitor& activity_;
    std::optional<Fill> fill_;
    int reservedRows_ = 0;         // for the next fill
    bool retryRequested_ = false;  // written and read on the GUI thread
};

}  // namespace vantrel
