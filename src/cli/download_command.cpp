#include "cli/download_command.h"

#include "cli/chapter_query.h"
#include "cli/exit_status.h"
#include "cli/terminal_text.h"
#include "text/code_page.h"
#include "workflow/download_chapters.h"
#include "workflow/download_report.h"
#include "workflow/query_book.h"

namespace vantrel {

namespace {

// The message's last line names the folder.
void PrintSummary(const DownloadResult& result, std::ostream& out) {
    out << PrintableText(TextToUtf8(DownloadClosingMessage(result)), true) << '\n'
        << std::flush;  // before any reason on standard error, which is not buffered
}

}  // namespace

int RunDownload(const DownloadCommand& command, TerminalObserver& observer, const Session& session,
                const std::filesystem::path& folder, std::ostream& out) {
    // The window would widen such a range to ten chapters; typed on a command line it
    // means what it says.
    if (command.first >= command.end) {
        out << "没有要下载的章节：起始章节 " << command.first << " 不小于结束章节 " << command.end
            << '\n';
        return kExitSuccess;
    }
    const std::optional<Book> book = QueryChapters(observer, session, command.address);
    if (!book) return kExitFailure;
    observer.Note(PrintableText(TextToUtf8(BookHeading(*book))));

    const ChapterRange range{
        .first = command.first, .end = command.end, .count = command.end - command.first};
    const DownloadResult result = DownloadChapters(
        *book, DownloadRequest{.chapters = range, .folder = folder}, session, observer);
    observer.EndProgress();
    if (result.failure) {
        observer.Note(ErrorLine(StatusLine(result.failure->reason, Text())));
        return kExitFailure;
    }
    PrintSummary(result, out);
    if (result.complete()) return kExitSuccess;
    observer.Note(ErrorLine(StatusLine(DownloadSummary(result), DownloadDetails(result))));
    return kExitFailure;
}

}  // namespace vantrel
