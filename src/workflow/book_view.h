#pragma once

#include <filesystem>

#include "text/text.h"
#include "workflow/activity_observer.h"

namespace vantrel {

enum class EditBox { kAddress, kFirstChapter, kEndChapter };

// The window as the two click handlers see it. Rows and columns count from 0; a row or
// column that does not exist is ignored on writing and reads as the empty Text.
class BookView : public ActivityObserver {
public:
    virtual Text ReadEditText(EditBox box) = 0;

    // Returns the new row's index, or -1 when the list refuses the row.
    virtual int AppendListRow() = 0;
    virtual void SetListCellText(int row, int column, const Text& text) = 0;
    virtual Text GetListCellText(int row, int column) = 0;
    virtual int ListRowCount() = 0;
    virtual void ClearList() = 0;
    // The query fills the list between these two calls, so a view can insert in one batch.
    virtual void BeginListFill() = 0;
    virtual void EndListFill() = 0;
    // Called before a fill with the number of rows it appends, so that a view can make room
    // for them at once: a long book's rows are otherwise copied over and over as their store
    // grows, which for 800,000 chapters briefly costs tens of megabytes more.
    virtual void ReserveListRows(int /*rowCount*/) {}

    // Returns when the user has closed the box.
    virtual void ShowMessageBox(const Text& text) = 0;

    // One line on how the last activity ended.
    virtual void ShowStatus(const Text& status) = 0;

    // The same line with what lies behind it, such as the network library's own words on a
    // failure, for a view that can show that on demand.
    virtual void ShowStatusWithDetail(const Text& status, const Text& /*detail*/) {
        ShowStatus(status);
    }

    // The download's closing message; folder is where the chapters were saved, for a view
    // that can offer to open it.
    virtual void ShowDownloadSummary(const Text& message, const std::filesystem::path& /*folder*/) {
        ShowMessageBox(message);
    }
    // The same, saying whether some chapters failed, for a view that can offer to fetch
    // them again.
    virtual void ShowDownloadSummary(const Text& message, const std::filesystem::path& folder,
                                     bool /*someFailed*/) {
        ShowDownloadSummary(message, folder);
    }
};

}  // namespace vantrel
