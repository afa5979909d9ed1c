#include "workflow/chapter_download.h"

#include <memory>
#include <optional>
#include <string>
#include <system_error>

#include "text/bytes_ops.h"
#include "text/code_page.h"
#include "text/text_number.h"
#include "text/text_slice.h"
#include "text/url_encode.h"
#include "text/wrapping_int.h"
#include "workflow/chapter_file_name.h"
#include "workflow/chapter_range.h"
#include "workflow/download_folder.h"
#include "workflow/download_report.h"
#include "workflow/file_error_text.h"
#include "workflow/file_finisher.h"
#include "workflow/globals.h"
#include "workflow/media_fetch.h"
#include "workflow/page_fetch.h"
#include "workflow/run_file_names.h"

namespace vantrel {

namespace {

namespace fs = std::filesystem;

struct Chapter {
    int row = 0;
    int number = 0;
    Text name{};
    ActivityProgress activity;
};

const Text& MediaPathPattern() {
    static const Text pattern(R"(url\[3\]= \"(.*?)\"\;)");
    return pattern;
}

Text PlayPageAddress(const Site& site, const Text& chapterName) {
    return Concat(Text("https://"), site.webHost, Text("/play/yousheng/flash.asp?id="), gBookId,
                  Text("&inum=1&flei="), UrlEncode(gCategory), Text("&bookname="),
                  UrlEncode(gBookName), Text("&filename="), UrlEncode(chapterName),
                  Text(".mp3&rand=15&nexturl=play_27417_1.htm"));
}

void ShowFolderFailure(BookView& view, const fs::path& folder, std::error_code error) {
    const Text message =
        Utf8ToText("无法使用下载文件夹 " + folder.string() + "：") + FileErrorText(error);
    view.ShowStatusWithDetail(message, Text(error.message()));
    view.ShowMessageBox(message);
}

// Says whether the folder existed ("真" or "假"), creates it when missing, and opens it.
// When it cannot be used, or cannot even be looked at (a symbolic-link loop, no right to
// look, too long a path, a stale mount), tells the user once why and gives nothing.
std::optional<DownloadFolder> PrepareDownloadFolder(BookView& view, const fs::path& folder) {
    std::error_code error;
    const fs::file_status entry = fs::symlink_status(folder, error);
    if (entry.type() == fs::file_type::not_found) {
        view.ShowMessageBox(Utf8ToText("假"));
        error.clear();
        fs::create_directories(folder, error);
    } else if (!error) {
        view.ShowMessageBox(Utf8ToText("真"));
    }
    std::optional<DownloadFolder> opened;
    if (!error) opened = DownloadFolder::Open(folder, error);
    if (!opened) ShowFolderFailure(view, folder, error);
    return opened;
}

// One press of 下载: the chapters of a range, each fetched in turn while the one before is
// finished on disk.
class DownloadRun {
public:
    DownloadRun(BookView& view, const Site& site, const DownloadFolder& folder)
        : view_(view), site_(site), folder_(folder) {}

    // Walks only the passes whose chapters have a row, so a range reaching far beyond the
    // list costs one report line, not a pass per chapter.
    void DownloadRange(const ChapterRange& range);
    // Waits for the last files to be put in place; what the user reads at the end.
    const DownloadReport& Finish();

private:
    bool DownloadChapter(Chapter& chapter);
    bool SaveMediaFile(Chapter& chapter);
    void SettleFinishedFiles(const std::vector<FileFinisher::Outcome>& outcomes);

    BookView& view_;
    const Site& site_;
    const DownloadFolder& folder_;
    DownloadReport report_;
    RunFileNames fileNames_;
    FileFinisher finisher_;
};

void DownloadRun::DownloadRange(const ChapterRange& range) {
    const ListedPasses listed = PassesWithListRows(range, view_.ListRowCount());
    if (listed.empty()) {
        report_.NotListed(range.first, range.count);
        return;
    }
    report_.NotListed(range.first, listed.firstPass - 1);
    for (int pass = listed.firstPass; pass <= listed.lastPass; ++pass) {
        SettleFinishedFiles(finisher_.TakeOutcomes());
        Chapter chapter{
            .row = WrappingAdd(range.first, pass - 2),
            .number = WrappingAdd(range.first, pass - 1),
            .activity = {.stage = ActivityProgress::Stage::kPlayPage,
                         .chapterOrdinal = pass,
                         .chapterCount = range.count,
                         .chapterNumber = WrappingAdd(range.first, pass - 1)},
        };
        if (!DownloadChapter(chapter)) {
            report_.Stopped();
            return;
        }
    }
    report_.NotListed(WrappingAdd(range.first, listed.lastPass), range.count - listed.lastPass);
}

const DownloadReport& DownloadRun::Finish() {
    SettleFinishedFiles(finisher_.WaitForAll());
    return report_;
}

void DownloadRun::SettleFinishedFiles(const std::vector<FileFinisher::Outcome>& outcomes) {
    for (const FileFinisher::Outcome& outcome : outcomes) {
        report_.Settle(outcome.ticket, outcome.failure, outcome.detail);
    }
}

// One pass of the download; false when the user stopped it.
bool DownloadRun::DownloadChapter(Chapter& chapter) {
    chapter.name = view_.GetListCellText(chapter.row, 1);
    chapter.activity.chapterName = chapter.name;
    if (!view_.ShowProgress(chapter.activity)) return false;
    if (chapter.name.empty()) {
        report_.NotListed(chapter.number, 1);
        return true;
    }

    Bytes body;
    const TryOutcome page = FetchPage(view_, chapter.activity, PlayPageAddress(site_, chapter.name),
                                      {.method = kHttpGet}, body);
    if (page.end == TryOutcome::End::kStopped) return false;
    gPlayPageText = BytesToText(body);
    gMediaUrlPattern->Create(MediaPathPattern(), gPlayPageText);
    const Text mediaPath = gMediaUrlPattern->SubmatchText(1, 1);
    gMediaUrl = Text("http://") + site_.mediaHost + mediaPath;
    if (!page.done()) {
        report_.Failed(chapter.number, chapter.name, page.reason, page.detail);
        return true;
    }
    // Without a path the address names the bare media host: whatever it answers is not
    // this chapter.
    if (mediaPath.empty()) {
        report_.Failed(chapter.number, chapter.name, Utf8ToText("页面中没有媒体地址"));
        return true;
    }
    return SaveMediaFile(chapter);
}

// Fetches the media file into a part file and hands it on to be put in place; false when
// the user stopped the transfer.
bool DownloadRun::SaveMediaFile(Chapter& chapter) {
    chapter.activity.stage = ActivityProgress::Stage::kMediaFile;
    const std::string fileName = fileNames_.Claim(chapter.name);
    auto file = std::make_unique<PartFile>(folder_, fileName);
    if (!file->Open()) {
        report_.Failed(chapter.number, chapter.name, file->error(), file->detail());
        return true;
    }
    const TryOutcome media = FetchMediaFile(view_, chapter.activity, gMediaUrl, *file);
    if (media.end == TryOutcome::End::kStopped) return false;
    if (!media.done()) {
        report_.Failed(chapter.number, chapter.name, media.reason, media.detail);
        return true;
    }
    const bool sharedName = fileName != ChapterFileName(chapter.name);
    finisher_.Finish(report_.Saving(chapter.number, chapter.name, fileName, sharedName),
                     std::move(file));
    return true;
}

}  // namespace

void OnDownloadClicked(BookView& view, const Site& site) {
    const ChapterRange range = SettleChapterRange(ToInt(view.ReadEditText(EditBox::kFirstChapter)),
                                                  ToInt(view.ReadEditText(EditBox::kEndChapter)));
    if (range.count < 1) {
        const Text message = Utf8ToText("没有要下载的章节：结束章节要大于起始章节");
        view.ShowStatus(message);
        view.ShowMessageBox(message);
        return;
    }
    const std::optional<DownloadFolder> folder = PrepareDownloadFolder(view, site.downloadFolder);
    if (!folder) return;
    DownloadRun run(view, site, *folder);
    run.DownloadRange(range);
    const DownloadReport& report = run.Finish();
    view.ShowStatusWithDetail(report.Summary(), report.Details());
    view.ShowDownloadSummary(report.ClosingMessage(folder->path()), folder->path());
}

}  // namespace vantrel
