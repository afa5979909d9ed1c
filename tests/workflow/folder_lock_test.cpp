/*
 * Tests FolderLock::Take on DownloadFolder objects. Only one lock can be held per folder, whether
 * it is asked for through a second object for the same path, through the same object again, or by
 * another process using flock(1). A refusal fills the reason with a user-facing line. Moving the
 * lock keeps it held, and it is released only when the last owner is destroyed.
 */
#include "workflow/folder_lock.h"

#include <gtest/gtest.h>

#include "support/child_process.h"
#include "support/temporary_folder.h"
#include "support/text_literals.h"

namespace vantrel {
namespace {

using test::G;

class FolderLockTest : public testing::Test {
protected:
    DownloadFolder Open() const {
        std::error_code error;
        return std::move(*DownloadFolder::Open(temporary_.path(), error));
    }
    // Whether another process can lock the folder now.
    bool OtherProcessCanLock() const {
        const test::ChildOutcome outcome =
            test::RunChild({{"/usr/bin/flock", "--nonblock", "--conflict-exit-code", "7",
                             temporary_.path().string(), "true"}});
        // Any other exit status means flock itself failed, so its error output is shown.
        EXPECT_TRUE(outcome.exitStatus == 0 || outcome.exitStatus == 7) << outcome.err;
        return outcome.exitStatus == 0;
    }

private:
    test::TemporaryFolder temporary_;
};

TEST_F(FolderLockTest, RefusesASecondRunUntilTheFirstEnds) {
    const DownloadFolder first = Open();
    const DownloadFolder second = Open();
    Text reason;
    {
        std::optional<FolderLock> held = FolderLock::Take(first, reason);
        ASSERT_TRUE(held) << reason.str();
        EXPECT_FALSE(FolderLock::Take(second, reason));
        EXPECT_EQ(reason, G("这本书正在另一个窗口或终端中下载"));
        // Taking the lock a second time through the same object is refused as well.
        EXPECT_FALSE(FolderLock::Take(first, reason)) << "the same folder object twice";
        EXPECT_FALSE(OtherProcessCanLock());

        const std::optional<FolderLock> moved = std::move(held);
        // Resetting the moved-from optional must not release the lock that moved.
        held.reset();
        EXPECT_FALSE(FolderLock::Take(second, reason)) << "a moved lock is still held";
    }
    // Both owners have been destroyed, so the lock is free to this process and to others.
    EXPECT_TRUE(FolderLock::Take(second, reason));
    EXPECT_TRUE(OtherProcessCanLock());
}

}  // namespace
}  // namespace vantrel
