#include "workflow/progress_words.h"

#include <gtest/gtest.h>

#include "support/text_literals.h"

namespace vantrel::test {
namespace {

using namespace std::chrono_literals;
using Stage = ActivityProgress::Stage;

ActivityProgress MediaFile() {
    return ActivityProgress{.stage = Stage::kMediaFile,
                            .chapterOrdinal = 2,
                            .chapterCount = 10,
                            .chapterNumber = 201,
                            .chapterName = G("第201集"),
                            .transfer = {.received = 256 * 1024, .total = 1024 * 1024}};
}

TEST(ProgressWords, WordEachPieceOnce) {
    const ProgressWords words = WordProgress(MediaFile(), 128.0 * 1024);
    EXPECT_EQ(words.doing, "正在下载音频");
    EXPECT_EQ(words.chapter, "第 201 章「第201集」");
    EXPECT_EQ(words.bytes, "256.0 KB / 1.0 MB");
    EXPECT_EQ(words.speed, "速度 128.0 KB/s");
    EXPECT_EQ(words.timeLeft, "剩余 0:06");
    EXPECT_EQ(words.permille, 250);

    ActivityProgress waiting = MediaFile();
    waiting.attempt = 3;
    waiting.retryIn = 4001ms;
    waiting.retryReason = G("HTTP 503");
    const ProgressWords wait = WordProgress(waiting, std::nullopt);
    EXPECT_TRUE(wait.waiting);
    EXPECT_EQ(wait.doing, "等待 5 秒后重试（第 3 次）");
    EXPECT_EQ(wait.retryReason, "HTTP 503");
    EXPECT_EQ(wait.speed, "速度 —");

    const ProgressWords query = WordProgress(ActivityProgress{}, std::nullopt);
    EXPECT_TRUE(query.query);
    EXPECT_EQ(query.doing, "正在获取目录页");
    EXPECT_TRUE(query.chapter.empty());
    EXPECT_EQ(query.permille, -1);
}

TEST(ProgressWords, ANewTransferIsAnotherStageChapterOrTryOrFewerBytes) {
    const ActivityProgress last = MediaFile();
    const auto changed = [&last](auto change) {
        ActivityProgress next = last;
        change(next);
        return StartsNewTransfer(last, next);
    };
    EXPECT_FALSE(changed([](ActivityProgress& p) { p.transfer.received += 1; }));
    EXPECT_FALSE(changed([](ActivityProgress& p) { p.retryIn = 100ms; }));
    EXPECT_TRUE(changed([](ActivityProgress& p) { p.stage = Stage::kPlayPage; }));
    EXPECT_TRUE(changed([](ActivityProgress& p) { p.chapterOrdinal = 3; }));
    EXPECT_TRUE(changed([](ActivityProgress& p) { p.attempt = 2; }));
    EXPECT_TRUE(changed([](ActivityProgress& p) { p.transfer.received = 0; }));
}

}  // namespace
}  // namespace vantrel::test
