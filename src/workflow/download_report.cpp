/*
 * Records the outcome of each chapter of one download and turns the outcomes into the words the
 * user reads. DownloadReport appends one ChapterOutcome per call, in call order. Saving hands back
 * that entry's index as a ticket, which Settle and Outcome later use to change the same entry.
 * DownloadSummary counts outcomes by status, and the closing message adds a line for each chapter
 * that Mentioned picks, then the folder.
 */
#include "workflow/download_report.h"

#include <string>
#include <utility>

#include "base/wrapping_int.h"
#include "text/code_page.h"
#include "text/text_number.h"

namespace vantrel {

namespace {

using Status = ChapterOutcome::Status;

// A chapter the book does not list counts as failed: it was asked for and is not there.
std::int64_t FailedCount(const DownloadResult& result) {
    // Count weighs each outcome by its run, so a run of 5 unlisted chapters adds 5 here, not 1.
    return result.Count(Status::kFailed) + result.Count(Status::kNotListed);
}

// Every failure; a saved chapter when its file has another name than its own, or when the
// user stopped and wants to know what is there.
bool Mentioned(const ChapterOutcome& chapter, bool stopped) {
    switch (chapter.status) {
        case Status::kFailed:
        case Status::kNotListed:
            return true;
        case Status::kSaved:
            // A saved chapter gets a line when it went under a clash name or lost its tag, or
            // whenever the user stopped, so they see what is on disk.
            return stopped || chapter.sharedName || !chapter.tagFailure.empty();
        case Status::kSkipped:
            return !chapter.tagFailure.empty();
        // A chapter cut off by a stop gets no line of its own; the summary already begins with the
        // stopped wording.
        case Status::kStopped:
            break;
    }
    return false;
}

}  // namespace

// A saved chapter has no reason unless it says where it went.
Text DescribeChapter(const ChapterOutcome& chapter) {
    // For chapter 7 named 第7集 that failed with reason r this gives "第 7 章「第7集」：r". An unlisted run
    // from 10 to 14 has no name and gives "第 10 至 14 章：列表中没有此章".
    Text text = Utf8ToText("第 ") + IntToText(chapter.number);
    if (chapter.lastNumber != chapter.number) {
        text += Utf8ToText(" 至 ") + IntToText(chapter.lastNumber);
    }
    text += Utf8ToText(" 章");
    if (!chapter.name.empty()) text += Utf8ToText("「") + chapter.name + Utf8ToText("」");
    if (!chapter.reason.empty()) text += Utf8ToText("：") + chapter.reason;
    // Settle clears sharedName on failure, so a failed chapter never names a file.
    if (chapter.status == Status::kSaved && chapter.sharedName) {
        text += Utf8ToText("：保存为 " + chapter.fileName);
    }
    if (!chapter.tagFailure.empty()) text += Utf8ToText("：未写入标签：") + chapter.tagFailure;
    return text;
}

const Text& NotListedReason() {
    // Built on the first call and returned by reference, so every NotListed outcome carries the
    // same words.
    static const Text reason = Utf8ToText("列表中没有此章");
    return reason;
}

namespace {

Text ClosingMessageIn(const DownloadResult& result, const std::filesystem::path& folder) {
    Text message = DownloadSummary(result);
    for (const ChapterOutcome& chapter : result.chapters) {
        if (Mentioned(chapter, result.stopped)) message += Text("\n") + DescribeChapter(chapter);
    }
    return message + Utf8ToText("\n文件保存在：" + folder.string());
}

}  // namespace

Text DownloadSummary(const DownloadResult& result) {
    const std::int64_t saved = result.Count(Status::kSaved);
    const std::int64_t skipped = result.Count(Status::kSkipped);
    if (result.complete()) {
        if (skipped == 0) return Utf8ToText("下载完成");
        return Utf8ToText("下载完成：保存 " + std::to_string(saved) + " 章，跳过 " +
                          std::to_string(skipped) + " 章（已保存）");
    }
    std::string counts = "成功 " + std::to_string(saved) + " 章，失败 " +
                         std::to_string(FailedCount(result)) + " 章";
    if (skipped > 0) counts += "，跳过 " + std::to_string(skipped) + " 章（已保存）";
    return Utf8ToText((result.stopped ? "下载已停止：" : "下载结束：") + counts);
}

Text DownloadClosingMessage(const DownloadResult& result) {
    return ClosingMessageIn(result, result.folder);
}

Text DownloadDetails(const DownloadResult& result) {
    Text details;
    for (const ChapterOutcome& chapter : result.chapters) {
        if (chapter.detail.empty()) continue;
        if (!details.empty()) details += Text("\n");
        details +=
            Utf8ToText("第 ") + IntToText(chapter.number) + Utf8ToText(" 章：") + chapter.detail;
    }
    return details;
}

// The ticket is the entry's index in chapters. It stays valid because entries here are only
// appended.
int DownloadReport::Saving(int number, const Text& name, const std::string& fileName,
                           bool sharedName, std::int64_t bytes) {
    result_.chapters.push_back(ChapterOutcome{.number = number,
                                              .lastNumber = number,
                                              .name = name,
                                              .status = Status::kSaved,
                                              .fileName = fileName,
                                              .sharedName = sharedName,
                                              .bytes = bytes});
    return static_cast<int>(result_.chapters.size()) - 1;
}

void DownloadReport::Settle(int ticket, const Text& failure, const Text& detail) {
    // An empty failure leaves the entry as Saving wrote it: kSaved, with its file name and size.
    if (failure.empty()) return;
    ChapterOutcome& chapter = result_.chapters.at(static_cast<std::size_t>(ticket));
    chapter.status = Status::kFailed;
    chapter.reason = failure;
    chapter.detail = detail;
    // The file name, clash flag and size are cleared so that nothing points at a file that is not
    // in place.
    chapter.fileName.clear();
    chapter.sharedName = false;
    chapter.bytes = 0;
}

void DownloadReport::Failed(int number, const Text& name, const Text& reason, const Text& detail) {
    result_.chapters.push_back(ChapterOutcome{.number = number,
                                              .lastNumber = number,
                                              .name = name,
                                              .status = Status::kFailed,
                                              .reason = reason,
                                              .detail = detail});
}

void DownloadReport::Skipped(int number, const Text& name, const std::string& fileName,
                             std::int64_t bytes, const Text& tagFailure) {
    result_.chapters.push_back(ChapterOutcome{.number = number,
                                              .lastNumber = number,
                                              .name = name,
                                              .status = Status::kSkipped,
                                              .fileName = fileName,
                                              .bytes = bytes,
                                              .tagFailure = tagFailure});
}

void DownloadReport::NotListed(int firstNumber, int count) {
    // A count of zero or less adds nothing, so a range lying wholly inside the book leaves no
    // empty run.
    if (count < 1) return;
    const Text& reason = NotListedReason();
    // A run of 3 from 98 gives lastNumber 100; near INT_MAX the sum wraps through WrappingAdd.
    result_.chapters.push_back(ChapterOutcome{.number = firstNumber,
                                              .lastNumber = WrappingAdd(firstNumber, count - 1),
                                              .run = count,
                                              .status = Status::kNotListed,
                                              .reason = reason});
}

void DownloadReport::Stopped() { result_.stopped = true; }

// Sets stopped as the plain overload does, and also records the chapter in progress as kStopped.
// Mentioned leaves that chapter out of the message, and complete() counts it as not on disk.
void DownloadReport::Stopped(int number, const Text& name) {
    result_.stopped = true;
    result_.chapters.push_back(ChapterOutcome{
        .number = number, .lastNumber = number, .name = name, .status = Status::kStopped});
}

Text DownloadReport::ClosingMessage(const std::filesystem::path& folder) const {
    return ClosingMessageIn(result_, folder);
}

}  // namespace vantrel
