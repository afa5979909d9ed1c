#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "text/text.h"

namespace vantrel {

// What became of each chapter of one download, in the order of the range, and the words
// the user reads at the end.
class DownloadReport {
public:
    // A chapter whose file is being put in place; Settle says how that ended. fileName is
    // where it goes: named in the message when a clash with an earlier chapter of the run
    // moved it away from the chapter's own name (sharedName).
    int Saving(int number, const Text& name, const std::string& fileName, bool sharedName);
    // failure is empty when the file is in place.
    void Settle(int ticket, const Text& failure, const Text& detail = Text());
    // detail holds the network library's or the system's own words, when there are any.
    void Failed(int number, const Text& name, const Text& reason, const Text& detail = Text());
    // count chapters from firstNumber on that have no row in the list.
    void NotListed(int firstNumber, int count);
    void Stopped() { stopped_ = true; }

    // "下载完成" when every chapter of the range was saved; otherwise the counts.
    Text Summary() const;
    // The summary, a line for each chapter that failed or was saved under another name
    // (and, when the user stopped, for each one saved), then where the files went.
    Text ClosingMessage(const std::filesystem::path& folder) const;
    // The words behind each failure, a line per failed chapter that has them.
    Text Details() const;

private:
    enum class Outcome { kSaving, kSaved, kFailed };
    struct Line {
        Outcome outcome;
        int number;
        int lastNumber;  // the same as number, or the end of a run of unlisted chapters
        Text name;
        Text reason;
        Text detail;
        Text savedAs;  // the file's name when it is not the chapter's own
    };
    bool Complete() const { return !stopped_ && failedCount_ == 0; }
    bool Mentioned(const Line& line) const;
    static Text Describe(const Line& line);

    std::vector<Line> lines_;
    std::int64_t savedCount_ = 0;
    std::int64_t failedCount_ = 0;
    bool stopped_ = false;
};

}  // namespace vantrel
