/*
 * Tests FileFinisher, which is handed a ticket and a written PartFile through Finish and puts each
 * file in place under its final name. WaitForAll returns one Outcome per ticket, and an empty
 * failure line means success. The outcomes may come back in any order, so the test sorts them.
 * When a finisher is destroyed without waiting, each file must end up either whole under its name
 * or gone, never left as a .part.
 */
#include "workflow/file_finisher.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "support/file_contents.h"
#include "support/temporary_folder.h"
#include "support/text_literals.h"

namespace vantrel {
namespace {

namespace fs = std::filesystem;

class FileFinisherTest : public testing::Test {
protected:
    FileFinisherTest() {
        std::error_code error;
        // The error is not checked; every test assumes the temporary folder opens.
        folder_ = DownloadFolder::Open(temporary_.path(), error);
    }

    std::unique_ptr<PartFile> WrittenFile(const std::string& name) {
        auto file = std::make_unique<PartFile>(*folder_, name);
        EXPECT_TRUE(file->Open());
        // The contents name the file, so a swapped or truncated result shows up in the comparison.
        EXPECT_TRUE(file->Write("bytes of " + name));
        return file;
    }
    fs::path At(const std::string& name) const { return temporary_.path() / name; }

private:
    test::TemporaryFolder temporary_;
    std::optional<DownloadFolder> folder_;
};

TEST_F(FileFinisherTest, PutsEachFileInPlaceAndSaysHowItWent) {
    // A folder already holding the final name makes the second file's move fail, while the first
    // and third still succeed.
    fs::create_directory(At("2.mp3"));  // a folder in the way of the second file
    FileFinisher finisher;
    for (int ticket = 1; ticket <= 3; ++ticket) {
        const std::string name = std::to_string(ticket) + ".mp3";
        finisher.Finish(ticket, WrittenFile(name));
    }
    std::vector<FileFinisher::Outcome> outcomes = finisher.WaitForAll();
    ASSERT_EQ(outcomes.size(), 3u);
    // Outcomes are sorted by ticket because their order is not fixed.
    std::ranges::sort(outcomes, {}, &FileFinisher::Outcome::ticket);
    EXPECT_EQ(outcomes[0].failure, Text());
    EXPECT_EQ(outcomes[1].failure, test::G("无法保存文件 2.mp3：已有同名文件夹"));
    EXPECT_EQ(outcomes[2].failure, Text());
    EXPECT_EQ(test::FileContents(At("1.mp3")), "bytes of 1.mp3");
    EXPECT_EQ(test::FileContents(At("3.mp3")), "bytes of 3.mp3");
    // Even the failed file leaves no .part behind.
    EXPECT_FALSE(fs::exists(At("2.mp3.part")));
    // WaitForAll has already handed over every outcome, so there is nothing left to take.
    EXPECT_TRUE(finisher.TakeOutcomes().empty());
}

TEST_F(FileFinisherTest, LeavesEachFileWholeOrGoneWhenStoppedHalfWay) {
    constexpr int kFiles = 20;
    {
        // The finisher goes out of scope with all twenty files still pending, which exercises its
        // destructor.
        FileFinisher finisher;
        for (int ticket = 0; ticket < kFiles; ++ticket) {
            finisher.Finish(ticket, WrittenFile(std::to_string(ticket) + ".mp3"));
        }
    }
    for (int ticket = 0; ticket < kFiles; ++ticket) {
        const std::string name = std::to_string(ticket) + ".mp3";
        EXPECT_FALSE(fs::exists(At(name + ".part"))) << name;
        // A file may be missing, but if it exists it must be complete.
        if (fs::exists(At(name))) {
            EXPECT_EQ(test::FileContents(At(name)), "bytes of " + name);
        }
    }
}

}  // namespace
}  // namespace vantrel
