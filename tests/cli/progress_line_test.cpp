#include "cli/progress_line.h"

#include <gtest/gtest.h>

#include "support/text_literals.h"

namespace vantrel::test {
namespace {

using namespace std::chrono_literals;

ActivityProgress SecondOfTenChapters() {
    return ActivityProgress{.stage = ActivityProgress::Stage::kMediaFile,
                            .chapterOrdinal = 2,
                            .chapterCount = 10,
                            .chapterNumber = 201,
                            .chapterName = G("第201集"),
                            .transfer = {.received = 256 * 1024, .total = 1024 * 1024}};
}

TEST(ProgressLine, AMediaFileShowsItsPlaceBytesSpeedAndTimeLeft) {
    EXPECT_EQ(LiveProgressText(SecondOfTenChapters(), 128.0 * 1024),
              "[2/10] 第 201 章「第201集」 · 256.0 KB / 1.0 MB · 速度 128.0 KB/s · 剩余 0:06");
    ActivityProgress unknownSize = SecondOfTenChapters();
    unknownSize.transfer.total = -1;
    EXPECT_EQ(LiveProgressText(unknownSize, std::nullopt),
              "[2/10] 第 201 章「第201集」 · 256.0 KB · 速度 — · 剩余 —");
    EXPECT_EQ(ActivityPlaceText(SecondOfTenChapters()), "[2/10] 第 201 章「第201集」");
}

TEST(ProgressLine, AWaitBeforeTheNextTrySaysHowLongAndWhy) {
    ActivityProgress waiting = SecondOfTenChapters();
    waiting.attempt = 3;
    waiting.retryIn = 4200ms;
    waiting.retryReason = G("HTTP 503");
    EXPECT_EQ(LiveProgressText(waiting, 1000.0),
              "[2/10] 第 201 章「第201集」 · 等待 5 秒后重试（第 3 次）：HTTP 503");
}

TEST(ProgressLine, OtherStagesSayWhatTheyFetch) {
    ActivityProgress playPage = SecondOfTenChapters();
    playPage.stage = ActivityProgress::Stage::kPlayPage;
    EXPECT_EQ(LiveProgressText(playPage, std::nullopt),
              "[2/10] 第 201 章「第201集」 · 正在获取播放页");
    const ActivityProgress catalogue{.transfer = {.received = 2048, .total = -1}};
    EXPECT_EQ(LiveProgressText(catalogue, std::nullopt),
              "正在获取目录页 · 2.0 KB · 速度 — · 剩余 —");
    EXPECT_EQ(ActivityPlaceText(catalogue), "正在获取目录页");
}

}  // namespace
}  // namespace vantrel::test
