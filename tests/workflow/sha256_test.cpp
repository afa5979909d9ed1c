/*
 * Checks that Sha256 treats bytes fed in pieces as one stream and that IsSha256Hex accepts only
 * the full lowercase form. It also checks that FileSha256 hashes a regular file named inside an
 * opened DownloadFolder and refuses a symbolic link or a missing name with a matching error.
 */
#include "workflow/sha256.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "support/temporary_folder.h"
#include "workflow/file_digest.h"

namespace vantrel {
namespace {

namespace fs = std::filesystem;

constexpr const char* kAbcDigest =
    "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad";

TEST(Sha256, DigestsBytesFedInPiecesAsOneStream) {
    Sha256 digest;
    digest.Update("a");
    digest.Update("");
    digest.Update("bc");
    EXPECT_EQ(digest.HexDigest(), kAbcDigest);
    // The second call, with nothing fed since the first, does not repeat the first digest.
    EXPECT_EQ(digest.HexDigest(),
              "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855");
    EXPECT_TRUE(IsSha256Hex(kAbcDigest));
    // One character short, or written in capitals, the text is rejected.
    EXPECT_FALSE(IsSha256Hex(std::string(kAbcDigest).substr(1)));
    EXPECT_FALSE(IsSha256Hex("BA7816BF8F01CFEA414140DE5DAE2223B00361A396177A9CB410FF61F20015AD"));
}

TEST(FileSha256, ReadsARegularFileOfTheFolderAndFollowsNoLink) {
    test::TemporaryFolder temporary;
    std::error_code error;
    const std::optional<DownloadFolder> folder = DownloadFolder::Open(temporary.path(), error);
    ASSERT_TRUE(folder) << error.message();
    std::ofstream(temporary.path() / "a.mp3") << "abc";
    fs::create_symlink(temporary.path() / "a.mp3", temporary.path() / "link.mp3");

    EXPECT_EQ(FileSha256(*folder, "a.mp3", error), kAbcDigest);
    EXPECT_FALSE(FileSha256(*folder, "link.mp3", error));
    // The link points at the very file hashed just above, yet it is refused.
    EXPECT_EQ(error, std::errc::too_many_symbolic_link_levels);
    EXPECT_FALSE(FileSha256(*folder, "missing.mp3", error));
    EXPECT_EQ(error, std::errc::no_such_file_or_directory);
}

}  // namespace
}  // namespace vantrel
