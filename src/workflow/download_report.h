#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "text/text.h"
#include "workflow/download_result.h"

namespace vantrel {

// The words the user reads at the end of a download.

// "下载完成" when every chapter asked for was saved; otherwise the counts.
Text DownloadSummary(const DownloadResult& result);
// The summary, a line for each chapter that failed or was saved under another name (and,
// when the user stopped, for each one saved), then where the files went.
Text DownloadClosingMessage(const DownloadResult& result);
// The words behind each failure, a line per failed chapter that has them.
Text DownloadDetails(const DownloadResult& result);
// One chapter's line in the closing message: "第 k 章「name」：reason", "第 a 至 b 章：reason"
// for a run the book does not list.
Text DescribeChapter(const ChapterOutcome& chapter);
// Why a chapter asked for is not there: the book does not list it.
const Text& NotListedReason();

// Gathers the outcome of each chapter of one download as it comes, in the order of the
// request, including files that are still being put in place.
class DownloadReport {
public:
    // A chapter whose file is being put in place; Settle says how that ended. fileName is
    // where it goes: named in the message when a clash with an earlier chapter of the run
    // moved it away from the chapter's own name (sharedName).
    int Saving(int number, const Text& name, const std::string& fileName, bool sharedName,
               std::int64_t bytes = 0);
    // failure is empty when the file is in place.
    void Settle(int ticket, const Text& failure, const Text& detail = Text());
    // detail holds the network library's or the system's own words, when there are any.
    void Failed(int number, const Text& name, const Text& reason, const Text& detail = Text());
    // count chapters from firstNumber on that have no row in the list.
    void NotListed(int firstNumber, int count);
    // The user stopped the download; number and name are the chapter it was at, when any.
    void Stopped();
    void Stopped(int number, const Text& name);

    // The outcome a ticket of Saving stands for, to add what finishing the file found.
    ChapterOutcome& Outcome(int ticket) {
        return result_.chapters.at(static_cast<std::size_t>(ticket));
    }
    // A chapter the folder already holds whole.
    void Skipped(int number, const Text& name, const std::string& fileName, std::int64_t bytes,
                 const Text& tagFailure = Text());

    const DownloadResult& result() const { return result_; }
    DownloadResult TakeResult() { return std::move(result_); }

    Text Summary() const { return DownloadSummary(result_); }
    Text ClosingMessage(const std::filesystem::path& folder) const;
    Text Details() const { return DownloadDetails(result_); }

private:
    DownloadResult result_;
};

}  // namespace vantrel
