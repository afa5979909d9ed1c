#include "app/progress_mailbox.h"

#include <gtest/gtest.h>

#include <thread>

namespace vantrel::test {
namespace {

using Stage = ActivityProgress::Stage;

ActivityProgress Report(Stage stage, int ordinal, std::int64_t received, int attempt = 1) {
    ActivityProgress report{.stage = stage, .chapterOrdinal = ordinal};
    report.transfer = {.received = received, .total = -1};
    report.attempt = attempt;
    return report;
}

TEST(ProgressMailbox, HandsOverOnlyTheLatestReportAndOnlyOnce) {
    ProgressMailbox mailbox;
    EXPECT_FALSE(mailbox.TakeNewer(0));
    mailbox.Post(Report(Stage::kMediaFile, 1, 10));
    mailbox.Post(Report(Stage::kMediaFile, 1, 20));
    const auto reading = mailbox.TakeNewer(0);
    ASSERT_TRUE(reading);
    EXPECT_EQ(reading->sequence, 2u);
    EXPECT_EQ(reading->progress.transfer.received, 20);
    EXPECT_FALSE(mailbox.TakeNewer(reading->sequence));
    mailbox.Clear();
    EXPECT_EQ(mailbox.LatestSequence(), 0u);
}

// The speed is measured over these bytes, so they must never run back nor count twice.
TEST(ProgressMailbox, CountsTheActivitysBytesAcrossTransfersAndTries) {
    ProgressMailbox mailbox;
    const auto bytesAfter = [&mailbox](const ActivityProgress& report) {
        mailbox.Post(report);
        return mailbox.TakeNewer(0)->bytesSoFar;
    };
    EXPECT_EQ(bytesAfter(Report(Stage::kCataloguePage, 0, 0)), 0);
    EXPECT_EQ(bytesAfter(Report(Stage::kCataloguePage, 0, 500)), 500);
    EXPECT_EQ(bytesAfter(Report(Stage::kMediaFile, 1, 0)), 500);
    EXPECT_EQ(bytesAfter(Report(Stage::kMediaFile, 1, 1000)), 1500);
    // A second try that continues the file reports the bytes kept, which were counted.
    EXPECT_EQ(bytesAfter(Report(Stage::kMediaFile, 1, 1000, 2)), 1500);
    EXPECT_EQ(bytesAfter(Report(Stage::kMediaFile, 1, 1200, 2)), 1700);
    // A third that starts the file over fetches its bytes again.
    EXPECT_EQ(bytesAfter(Report(Stage::kMediaFile, 1, 0, 3)), 1700);
    EXPECT_EQ(bytesAfter(Report(Stage::kMediaFile, 1, 300, 3)), 2000);
    EXPECT_EQ(bytesAfter(Report(Stage::kMediaFile, 2, 100)), 2100);
}

TEST(ProgressMailbox, TakesReportsFromAnotherThread) {
    ProgressMailbox mailbox;
    std::thread poster([&mailbox] {
        for (int k = 1; k <= 1000; ++k) mailbox.Post(Report(Stage::kMediaFile, 1, k));
    });
    std::uint64_t seen = 0;
    std::int64_t last = 0;
    while (seen < 1000) {
        if (const auto reading = mailbox.TakeNewer(seen)) {
            EXPECT_GE(reading->progress.transfer.received, last);
            last = reading->progress.transfer.received;
            seen = reading->sequence;
        }
    }
    poster.join();
    EXPECT_EQ(last, 1000);
}

}  // namespace
}  // namespace vantrel::test
