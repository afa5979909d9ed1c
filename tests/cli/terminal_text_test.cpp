/*
 * Checks that text bound for a terminal keeps printable and wide characters but has control
 * characters swapped for U+FFFD, and that fitting text to a column count cuts only whole
 * characters and marks the cut with dots.
 */
#include "cli/terminal_text.h"

#include <gtest/gtest.h>

namespace vantrel {
namespace {

TEST(PrintableText, ReplacesControlCharactersOnly) {
    const struct {
        std::string text;
        bool keepLineBreaks;
        std::string printable;
    } cases[] = {
        {"第1集 abc", false, "第1集 abc"},
        {"a\tb\rc\x1b[31m\x7f", false, "a\uFFFDb\uFFFDc\uFFFD[31m\uFFFD"},
        {"a\nb", false, "a\uFFFDb"},
        {"a\nb", true, "a\nb"},
        {"\u0085\u009b2J\u00a0", false, "\uFFFD\uFFFD2J\u00a0"},  // C1 controls, then NBSP
    };
    // Tab, carriage return, ESC, DEL and the C1 controls each become one U+FFFD. A line feed is
    // kept only when asked, and NBSP always stays.
    for (const auto& c : cases) {
        EXPECT_EQ(PrintableText(c.text, c.keepLineBreaks), c.printable) << c.text;
    }
}

// For "第1集第2集" in 7 columns, "第1" takes 3 columns and "..." takes 3. Adding 集 would make 8, so the
// cut falls before it. When fewer than three columns remain, only as many dots as fit are given.
TEST(FitToColumns, CutsWideCharactersWholeAndMarksTheCut) {
    const struct {
        std::string text;
        int columns;
        std::string fitted;
    } cases[] = {
        {"abc", 3, "abc"},
        {"abcd", 3, "..."},
        {"abcdef", 5, "ab..."},
        {"第1集", 5, "第1集"},        // 2 + 1 + 2 columns
        {"第1集第2集", 7, "第1..."},  // 集 would need two columns where one is left
        {"abc", 2, ".."},
        {"abc", 0, ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(FitToColumns(c.text, c.columns), c.fitted) << c.text << " in " << c.columns;
        // The fitted text must never be wider than the columns asked for, including 0 and 2, where
        // only dots or nothing fit.
        EXPECT_LE(DisplayWidth(FitToColumns(c.text, c.columns)), c.columns);
    }
}

}  // namespace
}  // namespace vantrel
