/*
 * Tests how a book gets its own folder directly inside the download folder. BookFolderName turns a
 * book name and a copy number into a single folder name. ChooseBookFolder tries copy numbers from
 * 1 upward and stops at the first entry that is missing, is a folder without a believable record,
 * or is a folder whose record holds this book's id. Plain files are passed over. OpenBookFolder
 * then makes or opens the chosen folder. The fixture writes records through BookRecordFile, so a
 * folder belongs to a book by the id in its record.
 */
#include "workflow/book_folder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "support/temporary_folder.h"
#include "support/text_literals.h"
#include "workflow/book_record_file.h"

namespace vantrel {
namespace {

namespace fs = std::filesystem;
using test::G;
using test::T;

TEST(BookFolderName, NamesAFolderDirectlyInsideTheDownloadFolder) {
    std::string longName;
    for (int i = 0; i < 100; ++i) longName += "书";  // 300 bytes in UTF-8
    // Slashes become underscores and leading dots are dropped, so "../../x" gives "_.._x" and ".."
    // gives nothing, which falls back to the default name. The 255-byte limit counts the " (n)"
    // suffix and cuts only at a whole character: 255 bytes is 85 three-byte characters, but with "
    // (12)" only 250 bytes are left, which rounds down to 249.
    const struct {
        Text name;
        int copy;
        std::string expected;
    } cases[] = {
        {G("三国演义"), 1, "三国演义"},
        {G("三国演义"), 2, "三国演义 (2)"},
        {T("../../x"), 1, "_.._x"},
        {T("a/b"), 1, "a_b"},
        {T(".."), 1, "未命名"},
        {Text(), 1, "未命名"},
        {Text(), 3, "未命名 (3)"},
        {G(longName), 1, std::string(longName, 0, 255)},
        {G(longName), 12, std::string(longName, 0, 249) + " (12)"},
    };
    for (const auto& c : cases) EXPECT_EQ(BookFolderName(c.name, c.copy), c.expected);
}

// Each test gets a fresh temporary folder that serves as the download folder; At("") is that
// folder itself.
class ChooseBookFolderTest : public testing::Test {
protected:
    fs::path At(std::string_view name) const { return temporary_.path() / name; }
    // A folder whose record holds the book with this id.
    void Hold(std::string_view folderName, std::string bookId) const {
        fs::create_directory(At(folderName));
        std::error_code error;
        const std::optional<DownloadFolder> folder = DownloadFolder::Open(At(folderName), error);
        // The record carries the same book name for every id, so ownership is decided only by the
        // id.
        BookRecordFile record(*folder, RecordedBook{std::move(bookId), "三国演义", "", "", {}});
        ASSERT_TRUE(record.Save());
    }
    std::string Choose(std::string bookId, const Text& name) const {
        const BookFolder chosen = ChooseBookFolder(temporary_.path(), bookId, name);
        // Besides the name, every choice must have a path that is exactly the download folder
        // joined with that name.
        EXPECT_EQ(chosen.path, At(chosen.name));
        return chosen.name;
    }

private:
    test::TemporaryFolder temporary_;
};

TEST_F(ChooseBookFolderTest, GivesEachBookOfOneNameAFolderOfItsOwn) {
    const Text name = G("三国演义");
    EXPECT_EQ(Choose("1", name), "三国演义") << "nothing there yet";
    Hold("三国演义", "1");
    EXPECT_EQ(Choose("1", name), "三国演义") << "its own folder";
    // Book 2 passes over the folder whose record holds book 1.
    EXPECT_EQ(Choose("2", name), "三国演义 (2)");
    Hold("三国演义 (2)", "2");
    EXPECT_EQ(Choose("2", name), "三国演义 (2)");
    // Book 3 passes over both held folders and lands on copy 3.
    EXPECT_EQ(Choose("3", name), "三国演义 (3)");
    // Book 1 still finds its own folder, even though later copies now exist.
    EXPECT_EQ(Choose("1", name), "三国演义");
}

TEST_F(ChooseBookFolderTest, TakesAFolderWithoutABelievableRecordAndPassesOverAFile) {
    fs::create_directory(At("a"));
    EXPECT_EQ(Choose("1", T("a")), "a") << "a folder the user made";
    // A record that is only "{" is not believed, so the folder still counts as free.
    std::ofstream(At("a") / ".vantrel-book.json") << "{";
    EXPECT_EQ(Choose("1", T("a")), "a") << "its bad record is set aside on loading";
    // The plain file "b" blocks copy 1, so copy 2 is chosen.
    std::ofstream(At("b")) << "a file";
    EXPECT_EQ(Choose("1", T("b")), "b (2)");
}

TEST_F(ChooseBookFolderTest, KeepsHostileNamesInsideTheDownloadFolder) {
    for (const Text& name : {T("../../x"), T("a/b"), T(".."), T("."), Text(), T("/")}) {
        // The downloads folder is never created here, so choosing works on names alone.
        const BookFolder chosen = ChooseBookFolder(At("downloads"), "1", name);
        EXPECT_EQ(chosen.path.parent_path(), At("downloads")) << chosen.name;
        EXPECT_EQ(chosen.path.filename(), chosen.name);
    }
}

TEST_F(ChooseBookFolderTest, OpensTheChosenFolderMakingItWhenNeeded) {
    const BookFolder chosen = ChooseBookFolder(At(""), "1", G("三国演义"));
    std::error_code error;
    ASSERT_TRUE(OpenBookFolder(chosen, error)) << error.message();
    EXPECT_TRUE(fs::is_directory(At("三国演义")));
    EXPECT_TRUE(OpenBookFolder(chosen, error)) << "it exists now";
    std::ofstream(At("file")) << "x";
    // A BookFolder built by hand that names a file fails with not_a_directory and leaves the file
    // in place.
    EXPECT_FALSE(OpenBookFolder(BookFolder{"file", At("file")}, error));
    EXPECT_EQ(error, std::errc::not_a_directory);
}

}  // namespace
}  // namespace vantrel
