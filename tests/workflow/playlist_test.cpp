#include "workflow/playlist.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "support/file_contents.h"
#include "support/temporary_folder.h"
#include "support/text_literals.h"

namespace vantrel {
namespace {

namespace fs = std::filesystem;
using test::G;
using test::T;

RecordedChapter Chapter(int number, std::string name, std::string fileName) {
    RecordedChapter chapter;
    chapter.number = number;
    chapter.name = std::move(name);
    chapter.fileName = std::move(fileName);
    return chapter;
}

TEST(PlaylistText, ListsEveryChapterOnLinesOfItsOwn) {
    EXPECT_EQ(PlaylistText({}), "#EXTM3U\n");
    EXPECT_EQ(
        PlaylistText({Chapter(1, "第1集", "第001集.mp3"),
                      Chapter(2, "两行\r\n名字\n", "a b (2).mp3"), Chapter(3, "#3", "#3.mp3")}),
        "#EXTM3U\n"
        "#EXTINF:-1,第1集\n"
        "第001集.mp3\n"
        "#EXTINF:-1,两行  名字 \n"
        "a b (2).mp3\n"
        "#EXTINF:-1,#3\n"
        "./#3.mp3\n");
}

TEST(PlaylistFileName, IsTheBooksSafeNameAndRoomForTheTemporaryFile) {
    EXPECT_EQ(PlaylistFileName(G("三国演义")), "三国演义.m3u8");
    EXPECT_EQ(PlaylistFileName(T("../a/b")), "_a_b.m3u8");
    EXPECT_EQ(PlaylistFileName(Text()), "未命名.m3u8");
    EXPECT_LE(PlaylistFileName(T(std::string(300, 'a'))).size() + 5, 255u);
}

TEST(WritePlaylist, ReplacesThePlaylistWholeInChapterOrder) {
    test::TemporaryFolder temporary;
    std::error_code error;
    const std::optional<DownloadFolder> folder = DownloadFolder::Open(temporary.path(), error);
    ASSERT_TRUE(folder);
    const fs::path playlist = temporary.path() / "三国演义.m3u8";
    ASSERT_TRUE(WritePlaylist(*folder, G("三国演义"), {Chapter(1, "a", "a.mp3")}).empty());
    ASSERT_TRUE(
        WritePlaylist(*folder, G("三国演义"), {Chapter(10, "j", "j.mp3"), Chapter(2, "b", "b.mp3")})
            .empty());
    EXPECT_EQ(test::FileContents(playlist), "#EXTM3U\n#EXTINF:-1,b\nb.mp3\n#EXTINF:-1,j\nj.mp3\n");
    EXPECT_EQ(std::distance(fs::directory_iterator(temporary.path()), fs::directory_iterator()), 1)
        << "no temporary file is left";

    fs::remove(playlist);
    fs::create_directory(temporary.path() / "三国演义.m3u8.part");
    EXPECT_EQ(WritePlaylist(*folder, G("三国演义"), {}),
              G("无法创建文件 三国演义.m3u8.part：已有同名文件夹"));
    EXPECT_FALSE(fs::exists(playlist));
}

}  // namespace
}  // namespace vantrel
