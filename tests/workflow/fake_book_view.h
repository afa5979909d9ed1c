#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <vector>

#include "text/text.h"
#include "workflow/book_view.h"
#include "workflow/chapter_rows.h"

namespace vantrel::test {

// A window without a screen: edit boxes are values, the list holds its cells as the
// window's does, and every message, progress report and status line is recorded.
class FakeBookView : public BookView {
public:
    std::map<EditBox, Text> editBoxes;
    ChapterRows rows;
    std::vector<Text> messages;
    std::vector<ActivityProgress> progress;
    std::vector<Text> statuses;
    std::vector<Text> statusDetails;  // what stood behind each status line, often nothing
    struct Summary {
        Text message;
        std::filesystem::path folder;
    };
    std::vector<Summary> summaries;
    int listFills = 0;
    // The signal a window raises when its user stops from another thread; none unless a
    // test gives one.
    const StopSignal* stop = nullptr;
    // Decides whether an activity goes on; it always does unless a test says otherwise.
    std::function<bool(const ActivityProgress&)> keepGoing = [](const ActivityProgress&) {
        return true;
    };

    Text ReadEditText(EditBox box) override { return editBoxes[box]; }

    int AppendListRow() override {
        rows.AppendEmpty();
        return rows.size() - 1;
    }

    void SetListCellText(int row, int column, const Text& text) override {
        if (rows.Holds(row, column)) rows.Set(row, column, text.view());
    }

    Text GetListCellText(int row, int column) override {
        return rows.Holds(row, column) ? Text(rows.Get(row, column)) : Text();
    }

    // The name in a row, as a test reads it.
    Text Cell(int row, int column) const { return Text(rows.Get(row, column)); }

    int ListRowCount() override { return rows.size(); }
    void ClearList() override { rows = ChapterRows(); }
    void ReserveListRows(int rowCount) override { rows.reserve(rows.size() + rowCount); }
    void BeginListFill() override { ++listFills; }
    void EndListFill() override {}
    void ShowMessageBox(const Text& text) override { messages.push_back(text); }

    bool ShowProgress(const ActivityProgress& activity) override {
        progress.push_back(activity);
        return keepGoing(activity);
    }

    void ShowStatus(const Text& status) override { ShowStatusWithDetail(status, Text()); }

    void ShowStatusWithDetail(const Text& status, const Text& detail) override {
        statuses.push_back(status);
        statusDetails.push_back(detail);
    }

    void ShowDownloadSummary(const Text& message, const std::filesystem::path& folder) override {
        summaries.push_back({message, folder});
    }

    const StopSignal* stopSignal() override { return stop; }
};

}  // namespace vantrel::test
