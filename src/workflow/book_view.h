#pragma once

#include <chrono>
#include <filesystem>

#include "http/stop_signal.h"
#include "http/transfer.h"
#include "text/text.h"

namespace vantrel {

enum class EditBox { kAddress, kFirstChapter, kEndChapter };

// What the running activity is doing, for a progress display.
struct ActivityProgress {
    enum class Stage { kCataloguePage, kPlayPage, kMediaFile };
    Stage stage = Stage::kCataloguePage;
    int chapterOrdinal = 0;  // download: chapter i of chapterCount, from 1
    int chapterCount = 0;
    int chapterNumber = 0;  // the chapter's number in the book
    Text chapterName{};
    TransferProgress transfer{};
    // An exchange that failed in a passing way is tried again after a pause: while it lasts,
    // retryIn is the time left, attempt the try that follows and retryReason why the last
    // one failed. retryIn is zero while nothing is waited for.
    int attempt = 1;
    std::chrono::milliseconds retryIn{0};
    Text retryReason{};
};

// The window as the query and the download see it. Rows and columns count from 0; a row
// or column that does not exist is ignored on writing and reads as the empty Text.
class BookView {
public:
    virtual ~BookView() = default;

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

    // Called often while an activity runs; false when the user asked to stop it.
    virtual bool ShowProgress(const ActivityProgress& progress) = 0;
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

    // A view whose user can stop an activity from another thread hands out the signal it
    // raises then, so that transfers and pauses end at once instead of at the next progress
    // report; none otherwise.
    virtual const StopSignal* stopSignal() { return nullptr; }
};

}  // namespace vantrel
