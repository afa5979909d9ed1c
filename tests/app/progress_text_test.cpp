#include "app/progress_text.h"

#include <gtest/gtest.h>

#include "app/widget_test_support.h"
#include "support/text_literals.h"

namespace vantrel::test {
namespace {

TEST(ProgressTextTest, TheQuerySaysItFetchesTheCataloguePage) {
    const ProgressLines lines =
        DescribeProgress(ActivityProgress{.transfer = {.received = 2048, .total = -1}}, {});
    EXPECT_EQ(lines.title, QString("查询"));
    EXPECT_EQ(lines.step, QString("正在获取目录页…"));
    EXPECT_EQ(lines.chapter, QString());
    EXPECT_EQ(lines.transfer, QString("2.0 KB · 剩余 —"));
    EXPECT_EQ(lines.rate, QString("速度 —"));
    EXPECT_EQ(lines.permille, -1);
}

TEST(ProgressTextTest, TheDownloadNamesTheChapterAndItsPlaceInTheRange) {
    ActivityProgress progress{.stage = ActivityProgress::Stage::kMediaFile,
                              .chapterOrdinal = 2,
                              .chapterCount = 10,
                              .chapterNumber = 201,
                              .chapterName = G("第201集 <b>"),
                              .transfer = {.received = 256 * 1024, .total = 1024 * 1024}};
    ProgressLines lines = DescribeProgress(progress, 128.0 * 1024);
    EXPECT_EQ(lines.title, QString("下载"));
    EXPECT_EQ(lines.step, QString("第 2 / 10 章 · 正在下载音频…"));
    EXPECT_EQ(lines.chapter, QString("第 201 章「第201集 <b>」"));
    EXPECT_EQ(lines.transfer, QString("256.0 KB / 1.0 MB · 剩余 0:06"));
    EXPECT_EQ(lines.rate, QString("速度 128.0 KB/s"));
    EXPECT_EQ(lines.permille, 250);

    progress.stage = ActivityProgress::Stage::kPlayPage;
    progress.transfer = {.received = 0, .total = 0};
    lines = DescribeProgress(progress, std::nullopt);
    EXPECT_EQ(lines.step, QString("第 2 / 10 章 · 正在获取播放页…"));
    EXPECT_EQ(lines.permille, -1) << "an empty answer has no proportion to show";
}

TEST(ProgressTextTest, APauseBeforeTheNextTrySaysHowLongAndWhy) {
    const struct {
        ActivityProgress::Stage stage;
        int retryInMs;
        const char* step;
    } cases[] = {
        {ActivityProgress::Stage::kCataloguePage, 4000, "等待 4 秒后重试（第 2 次）"},
        {ActivityProgress::Stage::kCataloguePage, 3001, "等待 4 秒后重试（第 2 次）"},
        {ActivityProgress::Stage::kCataloguePage, 1, "等待 1 秒后重试（第 2 次）"},
        {ActivityProgress::Stage::kMediaFile, 12'000, "第 3 / 10 章 · 等待 12 秒后重试（第 2 次）"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.step);
        const ProgressLines lines =
            DescribeProgress({.stage = c.stage,
                              .chapterOrdinal = 3,
                              .chapterCount = 10,
                              .transfer = {.received = 100, .total = 1000},
                              .attempt = 2,
                              .retryIn = std::chrono::milliseconds(c.retryInMs),
                              .retryReason = G("连接超时")},
                             std::nullopt);
        EXPECT_EQ(lines.step, QString(c.step));
        EXPECT_EQ(lines.transfer, QString("连接超时"));
    }
}

TEST(ProgressTextTest, ProgressOfHugeFilesDoesNotOverflow) {
    const TransferProgress transfer{.received = 3LL << 60, .total = 1LL << 62};
    EXPECT_EQ(DescribeProgress(ActivityProgress{.transfer = transfer}, {}).permille, 750);
}

}  // namespace
}  // namespace vantrel::test
