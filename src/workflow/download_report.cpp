#include "workflow/download_report.h"

#include <string>

#include "text/code_page.h"
#include "text/text_number.h"
#include "text/wrapping_int.h"

namespace vantrel {

int DownloadReport::Saving(int number, const Text& name, const std::string& fileName,
                           bool sharedName) {
    lines_.push_back(Line{.outcome = Outcome::kSaving,
                          .number = number,
                          .lastNumber = number,
                          .name = name,
                          .reason = Text(),
                          .detail = Text(),
                          .savedAs = sharedName ? Utf8ToText(fileName) : Text()});
    return static_cast<int>(lines_.size()) - 1;
}

void DownloadReport::Settle(int ticket, const Text& failure, const Text& detail) {
    Line& line = lines_.at(static_cast<std::size_t>(ticket));
    if (failure.empty()) {
        line.outcome = Outcome::kSaved;
        ++savedCount_;
        return;
    }
    line.outcome = Outcome::kFailed;
    line.reason = failure;
    line.detail = detail;
    line.savedAs = Text();
    ++failedCount_;
}

void DownloadReport::Failed(int number, const Text& name, const Text& reason, const Text& detail) {
    lines_.push_back(Line{Outcome::kFailed, number, number, name, reason, detail, Text()});
    ++failedCount_;
}

void DownloadReport::NotListed(int firstNumber, int count) {
    if (count < 1) return;
    static const Text reason = Utf8ToText("列表中没有此章");
    lines_.push_back(Line{Outcome::kFailed, firstNumber, WrappingAdd(firstNumber, count - 1),
                          Text(), reason, Text(), Text()});
    failedCount_ += count;
}

Text DownloadReport::Summary() const {
    if (Complete()) return Utf8ToText("下载完成");
    const std::string counts =
        "成功 " + std::to_string(savedCount_) + " 章，失败 " + std::to_string(failedCount_) + " 章";
    return Utf8ToText((stopped_ ? "下载已停止：" : "下载结束：") + counts);
}

Text DownloadReport::ClosingMessage(const std::filesystem::path& folder) const {
    Text message = Summary();
    for (const Line& line : lines_) {
        if (Mentioned(line)) message += Text("\n") + Describe(line);
    }
    return message + Utf8ToText("\n文件保存在：" + folder.string());
}

Text DownloadReport::Details() const {
    Text details;
    for (const Line& line : lines_) {
        if (line.detail.empty()) continue;
        if (!details.empty()) details += Text("\n");
        details += Utf8ToText("第 ") + IntToText(line.number) + Utf8ToText(" 章：") + line.detail;
    }
    return details;
}

// Every failure; a saved chapter when its file has another name than its own, or when the
// user stopped and wants to know what is there.
bool DownloadReport::Mentioned(const Line& line) const {
    switch (line.outcome) {
        case Outcome::kFailed:
            return true;
        case Outcome::kSaved:
            return stopped_ || !line.savedAs.empty();
        case Outcome::kSaving:
            break;
    }
    return false;
}

// "第 k 章「name」：reason"; a run of unlisted chapters reads "第 a 至 b 章：reason", and a
// saved chapter has no reason unless it says where it went.
Text DownloadReport::Describe(const Line& line) {
    Text text = Utf8ToText("第 ") + IntToText(line.number);
    if (line.lastNumber != line.number) text += Utf8ToText(" 至 ") + IntToText(line.lastNumber);
    text += Utf8ToText(" 章");
    if (!line.name.empty()) text += Utf8ToText("「") + line.name + Utf8ToText("」");
    if (!line.reason.empty()) text += Utf8ToText("：") + line.reason;
    if (!line.savedAs.empty()) text += Utf8ToText("：保存为 ") + line.savedAs;
    return text;
}

}  // namespace vantrel
