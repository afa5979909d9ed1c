#include "cli/download_command.h"

#include "cli/chapter_query.h"
#include "cli/download_folder.h"
#include "cli/exit_status.h"
#include "cli/terminal_text.h"
#include "text/code_page.h"
#include "text/text_number.h"
#include "workflow/chapter_download.h"

namespace vantrel {

namespace {

// The download's closing message when every chapter of the range was saved, and only then:
// its first line, since it goes on to name the folder and any file saved under another name.
bool EveryChapterSaved(const Text& closingMessage) {
    return TextToUtf8(closingMessage).starts_with("下载完成\n");
}

// The message's last line names the folder.
void PrintSummary(const TerminalBookView::DownloadSummary& summary, std::ostream& out) {
    out << PrintableText(TextToUtf8(summary.message), true) << '\n'
        << std::flush;  // before any reason on standard error, which is not buffered
}

}  // namespace

int RunDownload(const DownloadCommand& command, TerminalBookView& view, const Site& site,
                std::ostream& out) {
    // The window would widen such a range to ten chapters; typed on a command line it
    // means what it says.
    if (command.first >= command.end) {
        out << "没有要下载的章节：起始章节 " << command.first << " 不小于结束章节 " << command.end
            << '\n';
        return kExitSuccess;
    }
    if (!QueryChapters(view, site, command.address)) return kExitFailure;
    view.Note(view.StatusLine());
    if (const std::string problem = PrepareFolderForChapters(site.downloadFolder);
        !problem.empty()) {
        view.Note(ErrorLine(problem));
        return kExitFailure;
    }

    view.SetEditText(EditBox::kFirstChapter, IntToText(command.first));
    view.SetEditText(EditBox::kEndChapter, IntToText(command.end));
    OnDownloadClicked(view, site);
    view.EndProgress();

    const auto& summary = view.downloadSummary();
    if (summary) PrintSummary(*summary, out);
    if (summary && EveryChapterSaved(summary->message)) return kExitSuccess;
    view.Note(ErrorLine(view.StatusLine()));
    return kExitFailure;
}

}  // namespace vantrel
