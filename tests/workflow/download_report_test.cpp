/*
 * Tests DownloadReport, which gathers how each chapter of a download went and turns that into a
 * one-line summary, a closing message and a block of details. Saving returns a ticket that a later
 * Settle resolves: an empty failure line means the chapter was saved. Failed records a chapter
 * that failed at once, NotListed records a run of chapter numbers missing from the list, and
 * Stopped marks the run as ended by the user. The closing message lists entries in chapter order,
 * not in the order they were settled.
 */
#include "workflow/download_report.h"

#include <gtest/gtest.h>

#include "support/text_literals.h"

namespace vantrel {
namespace {

using test::G;

const std::filesystem::path kFolder = "/home/user/下载/yousheng";

void SaveWhole(DownloadReport& report, int number, const char* name) {
    report.Settle(report.Saving(number, G(name), std::string(name) + ".mp3", false), Text());
}

TEST(DownloadReport, SaysCompleteOnlyWhenEveryChapterWasSaved) {
    DownloadReport report;
    // With nothing recorded yet, the report counts as complete and names only the folder.
    EXPECT_EQ(report.ClosingMessage(kFolder), G("下载完成\n文件保存在：/home/user/下载/yousheng"));
    SaveWhole(report, 1, "第1集");
    EXPECT_EQ(report.Summary(), G("下载完成"));
    report.Saving(2, G("第2集"), "第2集.mp3", false);
    // Ticket 1 is the one the second Saving call is expected to have returned, which shows that
    // tickets are handed out in call order.
    report.Settle(1, G("无法保存文件 第2集.mp3：磁盘空间不足"), Text("No space left on device"));
    EXPECT_EQ(report.Summary(), G("下载结束：成功 1 章，失败 1 章"));
}

TEST(DownloadReport, ListsEachFailureAndEachFileSavedUnderAnotherNameInOrder) {
    DownloadReport report;
    SaveWhole(report, 1, "第1集");
    report.Failed(2, G("第2集"), G("服务器返回错误 (HTTP 404)"));
    // The true flag marks a file saved under a name other than the chapter's. The closing message
    // lists it with the name it got, though it counts as a success.
    const int third = report.Saving(3, G("a?b"), "a_b (2).mp3", true);
    report.Failed(4, G("第4集"), G("连接被中断"), Text("Recv failure: Connection reset by peer"));
    report.Settle(third, Text());  // finished after the fourth chapter failed
    report.NotListed(5, 1);
    // This records chapters 10 through 2147483646. The failure count is then 2 + 1 + 2147483637 =
    // 2147483640, which still fits in an int.
    report.NotListed(10, 2147483637);
    EXPECT_EQ(report.Summary(), G("下载结束：成功 2 章，失败 2147483640 章"));
    EXPECT_EQ(report.ClosingMessage(kFolder), G("下载结束：成功 2 章，失败 2147483640 章\n"
                                                "第 2 章「第2集」：服务器返回错误 (HTTP 404)\n"
                                                "第 3 章「a?b」：保存为 a_b (2).mp3\n"
                                                "第 4 章「第4集」：连接被中断\n"
                                                "第 5 章：列表中没有此章\n"
                                                "第 10 至 2147483646 章：列表中没有此章\n"
                                                "文件保存在：/home/user/下载/yousheng"));
    // Details holds only the technical text passed as the extra argument, so chapter 2, which has
    // none, has no line here.
    EXPECT_EQ(report.Details(), G("第 4 章：Recv failure: Connection reset by peer"));
}

TEST(DownloadReport, NamesTheSavedChaptersWhenStopped) {
    DownloadReport report;
    SaveWhole(report, 1, "第1集");
    // Once stopped, the closing message names the chapters that were saved rather than only
    // counting them.
    report.Stopped();
    EXPECT_EQ(report.ClosingMessage(kFolder), G("下载已停止：成功 1 章，失败 0 章\n"
                                                "第 1 章「第1集」\n"
                                                "文件保存在：/home/user/下载/yousheng"));
}

}  // namespace
}  // namespace vantrel
