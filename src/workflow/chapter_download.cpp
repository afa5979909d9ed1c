#include "workflow/chapter_download.h"

#include <system_error>

#include "base/wrapping_int.h"
#include "text/code_page.h"
#include "text/text_number.h"
#include "workflow/download_chapters.h"
#include "workflow/download_folder.h"
#include "workflow/download_report.h"
#include "workflow/globals.h"

namespace vantrel {

namespace {

namespace fs = std::filesystem;

void ShowFailure(BookView& view, const Text& message, const Text& detail) {
    view.ShowStatusWithDetail(message, detail);
    view.ShowMessageBox(message);
}

// Says whether the folder existed ("真" or "假"); false, having told the user why, when it
// cannot even be looked at (a symbolic-link loop, no right to look, too long a path, a
// stale mount). Making and opening it is the download's own first step.
bool SayWhetherTheFolderExists(BookView& view, const fs::path& folder) {
    std::error_code error;
    const fs::file_status entry = fs::symlink_status(folder, error);
    if (entry.type() == fs::file_type::not_found) {
        view.ShowMessageBox(Utf8ToText("假"));
    } else if (!error) {
        view.ShowMessageBox(Utf8ToText("真"));
    } else {
        ShowFailure(view, FolderFailureText(folder, error), Text(error.message()));
        return false;
    }
    return true;
}

// The book as the window shows it: the query's values, and the names in the list rows of
// the range's chapters. A record names the book's catalogue too.
Book ListedBook(BookView& view, const ChapterRange& range, const DownloadOptions& options) {
    Book book;
    if (options.keepRecord) book.address = view.ReadEditText(EditBox::kAddress);
    book.id = gBookId;
    book.name = gBookName;
    book.category = gCategory;
    book.chapterCount = view.ListRowCount();
    const ListedPasses listed = PassesWithListRows(range, book.chapterCount);
    if (listed.empty()) return book;
    ChapterList::Builder names(WrappingAdd(range.first, listed.firstPass - 1));
    names.reserve(listed.lastPass - listed.firstPass + 1);
    for (int pass = listed.firstPass; pass <= listed.lastPass; ++pass) {
        names.Append(view.GetListCellText(WrappingAdd(range.first, pass - 2), 1).view());
    }
    book.chapters = std::move(names).Build();
    return book;
}

// A notice, such as a damaged record set aside, leads the status line once.
void ShowOutcome(BookView& view, const DownloadResult& result) {
    if (result.failure) {
        ShowFailure(view, result.failure->reason, result.failure->detail);
        return;
    }
    Text status = DownloadSummary(result);
    if (!result.notice.empty()) status = result.notice + Utf8ToText("；") + status;
    view.ShowStatusWithDetail(status, DownloadDetails(result));
    view.ShowDownloadSummary(DownloadClosingMessage(result), result.folder,
                             result.Count(ChapterOutcome::Status::kFailed) > 0);
}

}  // namespace

void OnDownloadClicked(BookView& view, const Site& site) {
    OnDownloadClicked(view, Session{.site = site}, DownloadOptions{});
}

void OnDownloadClicked(BookView& view, const Session& session, const DownloadOptions& options) {
    const Site& site = session.site;
    const ChapterRange range = SettleChapterRange(ToInt(view.ReadEditText(EditBox::kFirstChapter)),
                                                  ToInt(view.ReadEditText(EditBox::kEndChapter)));
    if (range.count < 1) {
        const Text message = Utf8ToText("没有要下载的章节：结束章节要大于起始章节");
        view.ShowStatus(message);
        view.ShowMessageBox(message);
        return;
    }
    if (!SayWhetherTheFolderExists(view, site.downloadFolder)) return;
    const DownloadResult result = DownloadChapters(
        ListedBook(view, range, options),
        DownloadRequest{.chapters = range, .folder = site.downloadFolder, .options = options},
        session, view,
        {.playPage = &gPlayPageText,
         .mediaPattern = &*gMediaUrlPattern,
         .mediaAddress = &gMediaUrl});
    ShowOutcome(view, result);
}

}  // namespace vantrel
