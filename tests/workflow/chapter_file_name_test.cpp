/*
 * Checks that ChapterFileName turns a chapter name into a file name ending in .mp3 that cannot
 * reach outside or across folders. Separators, reserved punctuation and control bytes become
 * underscores. Leading and trailing spaces and dots are trimmed, and a name left empty becomes
 * "_". An over-long name is cut on a whole character, so a .part suffix still fits in 255 bytes.
 */
#include "workflow/chapter_file_name.h"

#include <gtest/gtest.h>

#include <string>

#include "support/text_literals.h"

namespace vantrel {
namespace {

using test::G;
using test::T;

TEST(ChapterFileName, KeepsTheFileInsideTheDownloadFolder) {
    // The path case traces the rules: slashes give ".._.._etc_passwd", and trimming the leading
    // dots leaves "_.._etc_passwd". ".." trims to nothing and so becomes "_".
    const struct {
        Text name;
        std::string expected;
    } cases[] = {
        {G("第1集"), "第1集.mp3"},
        {T("../../etc/passwd"), "_.._etc_passwd.mp3"},
        {T("a\\b/c:d*e?f\"g<h>i|j"), "a_b_c_d_e_f_g_h_i_j.mp3"},
        {T("tab\there\x01"), "tab_here_.mp3"},
        {T("  . name . "), "name.mp3"},
        {T(".."), "_.mp3"},
        {Text(), "_.mp3"},
        // GBK 81 5C holds a backslash byte inside one character; it is not a separator.
        {T("\x81\x5C"), "乗.mp3"},
    };
    for (const auto& c : cases) EXPECT_EQ(ChapterFileName(c.name), c.expected);
}

TEST(ChapterFileName, CutsLongNamesAtACharacterBoundary) {
    std::string name;
    // 200 three-byte characters make 600 bytes, far more than a file name may hold.
    for (int i = 0; i < 200; ++i) name += "长";
    // Copy 1 gets no number, while copy 12 puts " (12)" before the extension, and that takes room
    // the name must give up.
    for (const auto& [copy, suffix] : {std::pair{1, std::string(".mp3")}, {12, " (12).mp3"}}) {
        const std::string fileName = ChapterFileName(G(name), copy);
        EXPECT_LE(fileName.size() + std::string(".part").size(), 255u);
        EXPECT_TRUE(fileName.ends_with("长" + suffix)) << fileName;
        // Every byte kept before the suffix belongs to a three-byte character, so a length not
        // divisible by three means a character was split.
        EXPECT_EQ((fileName.size() - suffix.size()) % 3, 0u) << "a three-byte character was cut";
    }
}

}  // namespace
}  // namespace vantrel
