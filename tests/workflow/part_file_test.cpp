#include "workflow/part_file.h"

#include <gtest/gtest.h>

#include <fstream>

#include "support/file_contents.h"
#include "support/temporary_folder.h"
#include "support/text_literals.h"

namespace vantrel {
namespace {

namespace fs = std::filesystem;

class PartFileTest : public testing::Test {
protected:
    DownloadFolder OpenFolder() {
        std::error_code error;
        std::optional<DownloadFolder> opened = DownloadFolder::Open(temporary_.path(), error);
        EXPECT_TRUE(opened) << error.message();
        return std::move(*opened);
    }
    fs::path At(const char* name) const { return temporary_.path() / name; }

private:
    test::TemporaryFolder temporary_;
};

TEST_F(PartFileTest, ReplacesTheFinalFileOnlyWhenCommitted) {
    const DownloadFolder folder = OpenFolder();
    std::ofstream(At("a.mp3")) << "old";
    {
        PartFile file(folder, "a.mp3");
        ASSERT_TRUE(file.Open());
        ASSERT_TRUE(file.Write("new "));
        ASSERT_TRUE(file.Write("bytes"));
        EXPECT_EQ(file.size(), 9);
        EXPECT_EQ(test::FileContents(At("a.mp3")), "old");
        EXPECT_EQ(test::FileContents(At("a.mp3.part")), "new bytes");
        ASSERT_TRUE(file.Commit());
    }
    EXPECT_EQ(test::FileContents(At("a.mp3")), "new bytes");
    EXPECT_FALSE(fs::exists(At("a.mp3.part")));
}

TEST_F(PartFileTest, LeavesNothingBehindWhenAbandoned) {
    const DownloadFolder folder = OpenFolder();
    std::ofstream(At("a.mp3")) << "old";
    {
        PartFile file(folder, "a.mp3");
        ASSERT_TRUE(file.Open());
        ASSERT_TRUE(file.Write("half"));
    }
    EXPECT_EQ(test::FileContents(At("a.mp3")), "old");
    EXPECT_FALSE(fs::exists(At("a.mp3.part")));
}

TEST_F(PartFileTest, StartsOverFromTheFirstByte) {
    const DownloadFolder folder = OpenFolder();
    PartFile file(folder, "a.mp3");
    ASSERT_TRUE(file.Open());
    ASSERT_TRUE(file.Write("a body that was not the file"));
    ASSERT_TRUE(file.StartOver());
    EXPECT_EQ(file.size(), 0);
    ASSERT_TRUE(file.Write("the file"));
    ASSERT_TRUE(file.Commit());
    EXPECT_EQ(test::FileContents(At("a.mp3")), "the file");
}

TEST_F(PartFileTest, ExplainsWhyItCannotBeCreatedAndRemovesNoFolder) {
    const DownloadFolder folder = OpenFolder();
    fs::create_directory(At("a.mp3.part"));
    {
        PartFile file(folder, "a.mp3");
        EXPECT_FALSE(file.Open());
        EXPECT_EQ(file.error(), test::G("无法创建文件 a.mp3.part：已有同名文件夹"));
        EXPECT_FALSE(file.detail().empty());
    }
    EXPECT_TRUE(fs::is_directory(At("a.mp3.part")));
}

}  // namespace
}  // namespace vantrel
