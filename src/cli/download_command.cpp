/*
 * Runs the download command: it takes the single address, or a batch file's list of addresses, and
 * for each book queries its chapter list, downloads the selected chapters, reports the outcome and
 * adds it to running totals. Run bundles the references every book shares, so DownloadBook and
 * Report each take one argument. Each book goes through DownloadBook, then Report, then
 * Totals::Add, in that order. The loop ends early when a stop has been requested or a book's
 * download was stopped. The exit status comes from Totals::complete.
 */
#include "cli/download_command.h"

#include <cstdint>
#include <string>
#include <vector>

#include "cli/batch_file.h"
#include "cli/book_download.h"
#include "cli/chapter_query.h"
#include "cli/download_json.h"
#include "cli/exit_status.h"
#include "cli/terminal_text.h"
#include "text/code_page.h"
#include "workflow/download_chapters.h"
#include "workflow/download_report.h"
#include "workflow/query_book.h"
#include "workflow/run_options.h"

namespace vantrel {

namespace {

using Status = ChapterOutcome::Status;

// What every book of the run shares.
struct Run {
    const DownloadCommand& command;
    TerminalObserver& observer;
    const Session& session;
    const Settings& settings;
    std::ostream& out;
    // Set only when the addresses came from a batch file; it makes error lines carry the book's
    // name and turns on the totals line.
    bool batch = false;
};

// Without explicit numbers, the command's range is half-open: first 3 and end 7 ask for chapters 3
// to 6, a count of 4. With numbers, the list is resolved against the listed chapter count first.
ChapterSelection SelectionFor(const DownloadCommand& command, const Book& book) {
    if (!command.numbers) {
        return ChapterRange{
            .first = command.first, .end = command.end, .count = command.end - command.first};
    }
    // Numbers past the end become runs of their own afterwards, as a range's do.
    std::vector<int> numbers = command.numbers->Resolve(book.chapterCount);
    // With 50 chapters listed, a requested 60 is removed here and comes back later as a not-listed
    // entry from AddNumbersPastTheEnd.
    std::erase_if(numbers, [&book](int number) { return number > book.chapterCount; });
    return numbers;
}

// Appends one kNotListed outcome per run of requested numbers beyond the book's chapter count; run
// holds the inclusive count, so 51 to 55 gives 5.
void AddNumbersPastTheEnd(const DownloadCommand& command, const Book& book,
                          DownloadResult& result) {
    // Nothing is added for a plain range, or after a failure or stop.
    if (!command.numbers || result.failure || result.stopped) return;
    for (const ChapterNumbers::Run& run : command.numbers->RunsPastTheEnd(book.chapterCount)) {
        result.chapters.push_back(ChapterOutcome{.number = run.first,
                                                 .lastNumber = run.last,
                                                 .run = run.last - run.first + 1,
                                                 .status = Status::kNotListed,
                                                 .reason = NotListedReason()});
    }
}

// The query comes first. On failure the result stays default-constructed and no heading is
// printed, so Report and Totals see only queryFailure.
BookDownload DownloadBook(const Run& run, const std::string& address) {
    ChapterQuery query = QueryBookChapters(run.observer, run.session, address);
    BookDownload download{.book = std::move(query.book),
                          .queryFailure = std::move(query.failure),
                          .queryStopped = query.stopped};
    if (download.queryFailure) return download;
    if (!run.command.quiet)
        run.observer.Note(PrintableText(TextToUtf8(BookHeading(download.book))));

    DownloadOptions options = DownloadOptionsFrom(run.settings);
    // --force is the one download option the command line sets directly; the rest come from the
    // settings.
    options.force = run.command.force;
    const DownloadRequest request{.chapters = SelectionFor(run.command, download.book),
                                  .folder = run.settings.downloadFolder,
                                  .options = options};
    download.result = DownloadChapters(download.book, request, run.session, run.observer);
    // The progress line is ended before past-the-end entries are added and before the caller's
    // Report prints anything.
    run.observer.EndProgress();
    AddNumbersPastTheEnd(run.command, download.book, download.result);
    return download;
}

// Used only for failed and not-listed chapters when Report lists them on standard error.
std::string ChapterLine(const ChapterOutcome& chapter) {
    return PrintableText(TextToUtf8(DescribeChapter(chapter)));
}

// In a batch a line on standard error names its book.
std::string BookPrefix(const Run& run, const Book& book) {
    // Empty outside a batch, or when no name was found, so error lines for a single book carry no
    // prefix.
    if (!run.batch || book.name.empty()) return {};
    return PrintableText("《" + TextToUtf8(book.name) + "》");
}

void Report(const Run& run, const BookDownload& download) {
    const DownloadResult& result = download.result;
    // In JSON mode every book gets its line on out, including one whose query failed, before any
    // of the returns below.
    if (run.command.json) {
        run.out << BookDownloadJson(download) << '\n' << std::flush;
    }
    if (download.queryFailure) return;  // already on standard error
    TerminalObserver& observer = run.observer;
    const std::string prefix = BookPrefix(run, download.book);
    if (!result.notice.empty()) {
        observer.Note(ErrorLine(prefix + PrintableText(TextToUtf8(result.notice))));
    }
    // A failure means nothing was fetched, so the closing message and the per-chapter lines are
    // skipped.
    if (result.failure) {
        observer.Note(ErrorLine(prefix + StatusLine(result.failure->reason, Text())));
        return;
    }
    if (!run.command.json && !run.command.quiet) {
        // The message's last line names the folder.
        run.out << PrintableText(TextToUtf8(DownloadClosingMessage(result)), true) << '\n'
                << std::flush;  // before any reason on standard error, which is not buffered
    }
    // A complete book needs no reason on standard error.
    if (result.complete()) return;
    observer.Note(ErrorLine(prefix + StatusLine(DownloadSummary(result), DownloadDetails(result))));
    // Quiet, or in JSON, standard error is the only place a person reads which ones failed.
    if (run.command.quiet || run.command.json) {
        for (const ChapterOutcome& chapter : result.chapters) {
            if (chapter.status == Status::kFailed || chapter.status == Status::kNotListed) {
                observer.Note(ErrorLine(prefix + ChapterLine(chapter)));
            }
        }
    }
}

// books is set from the address count before the loop; started counts the books actually tried, so
// books cut off by a stop keep complete() false.
struct Totals {
    int books = 0;
    int started = 0;
    int unfinished = 0;  // books whose query or download fetched nothing
    std::int64_t saved = 0;
    std::int64_t skipped = 0;
    std::int64_t failed = 0;
    bool stopped = false;
    bool everyComplete = true;

    void Add(const BookDownload& download) {
        ++started;
        // Once any book is incomplete, everyComplete stays false for the rest of the batch.
        everyComplete = everyComplete && download.complete();
        stopped = stopped || download.stopped();
        if (download.queryFailure || download.result.failure) ++unfinished;
        const DownloadResult& result = download.result;
        saved += result.Count(Status::kSaved);
        skipped += result.Count(Status::kSkipped);
        // Not-listed chapters count as failed, the same two statuses Report lists per chapter.
        failed += result.Count(Status::kFailed) + result.Count(Status::kNotListed);
    }

    // From the outcomes alone: every book listed and every chapter asked for is on disk.
    bool complete() const { return everyComplete && started == books; }

    // The heading word is chosen with stopped first, then complete, else ended. For example, with
    // 3 books where 2 started and one stopped, the line ends with the count of 1 book not started.
    // The failed count appears only when the batch is incomplete.
    std::string Line() const {
        std::string line = stopped      ? "批量下载已停止："
                           : complete() ? "批量下载完成："
                                        : "批量下载结束：";
        line += "共 " + std::to_string(books) + " 本书，成功 " + std::to_string(saved) + " 章";
        if (!complete()) line += "，失败 " + std::to_string(failed) + " 章";
        if (skipped > 0) line += "，跳过 " + std::to_string(skipped) + " 章（已保存）";
        if (unfinished > 0) line += "，" + std::to_string(unfinished) + " 本书未能下载";
        if (started < books) line += "，" + std::to_string(books - started) + " 本书未开始";
        return line;
    }
};

}  // namespace

int RunDownload(const DownloadCommand& command, TerminalObserver& observer, const Session& session,
                const Settings& settings, std::ostream& out) {
    // The window would widen such a range to ten chapters; typed on a command line it
    // means what it says.
    if (!command.numbers && command.first >= command.end) {
        if (!command.quiet && !command.json) {
            out << "没有要下载的章节：起始章节 " << command.first << " 不小于结束章节 "
                << command.end << '\n';
        }
        return kExitSuccess;
    }
    // Without a batch file the single address is the only book; a batch file's list replaces it.
    std::vector<std::string> addresses{command.address};
    if (command.batchFile) {
        BatchList list = ReadBatchFile(*command.batchFile);
        // An unreadable batch file is a usage error, and nothing is fetched.
        if (!list.problem.empty()) {
            observer.Note(ErrorLine(list.problem));
            return kExitUsage;
        }
        addresses = std::move(list.addresses);
    }

    const Run run{.command = command,
                  .observer = observer,
                  .session = session,
                  .settings = settings,
                  .out = out,
                  .batch = command.batchFile.has_value()};
    Totals totals{.books = static_cast<int>(addresses.size())};
    for (const std::string& address : addresses) {
        // A stop requested between books ends the loop before the next query.
        if (observer.stop().requested()) break;
        const BookDownload download = DownloadBook(run, address);
        Report(run, download);
        totals.Add(download);
        // A stopped book ends the batch; the books after it count as not started.
        if (download.stopped()) break;
    }
    // The totals go to out for people to read, and to standard error as well whenever the batch is
    // incomplete, so quiet and JSON runs still report them.
    if (run.batch && !command.json && !command.quiet) out << totals.Line() << '\n';
    if (run.batch && !totals.complete()) observer.Note(ErrorLine(totals.Line()));
    // For a single book, books and started are both 1, so the status follows that book's
    // completeness.
    return totals.complete() ? kExitSuccess : kExitFailure;
}

}  // namespace vantrel
