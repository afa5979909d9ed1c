/*
 * Checks ParseChapterList and ChapterNumbers. A comma-separated list of numbers, closed ranges and
 * open ranges such as "8-" parses into a value that Resolve turns into ascending, distinct chapter
 * numbers for a book of a given size. RunsPastTheEnd gives the merged runs the book cannot supply,
 * and LargestWritten gives the highest number the user wrote. A list that is not well formed fails
 * with a reason that quotes it, and All() stands for every chapter.
 */
#include "workflow/chapter_numbers.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace vantrel {
namespace {

// A parse failure is recorded with its problem text and yields an empty vector, so the comparison
// in the caller reports the case too.
std::vector<int> Resolved(const char* list, int chapterCount) {
    std::string problem;
    const std::optional<ChapterNumbers> numbers = ParseChapterList(list, problem);
    EXPECT_TRUE(numbers) << list << ": " << problem;
    return numbers ? numbers->Resolve(chapterCount) : std::vector<int>();
}

TEST(ChapterNumbers, ListsResolveToAscendingDistinctNumbers) {
    using V = std::vector<int>;
    // "4-6,5-7,6" on 10 chapters overlaps into 4..7. "1-2000000000" on 3 chapters stops at 3, yet
    // a lone 2000000000 stays as written so it can be reported.
    const struct {
        const char* list;
        int chapterCount;
        V numbers;
    } cases[] = {
        {"5", 10, V{5}},
        {"3-5", 10, V{3, 4, 5}},
        {" 8 , 2-3 ,5-5 ", 10, V{2, 3, 5, 8}},
        {"4-6,5-7,6", 10, V{4, 5, 6, 7}},
        {"8-", 10, V{8, 9, 10}},
        {"8 -", 10, V{8, 9, 10}},
        {"1-3,2-", 4, V{1, 2, 3, 4}},
        // Past the end: what the user wrote stays, to be reported; ranges stop at the end.
        {"9-12", 10, V{9, 10}},
        {"12", 10, V{12}},
        {"12-14,3", 10, V{3, 12}},
        {"15-", 10, V{15}},
        {"1-2000000000", 3, V{1, 2, 3}},
        {"5,2000000000,1-2000000000", 2, V{1, 2, 5, 2000000000}},
        {"2-", 0, V{2}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Resolved(c.list, c.chapterCount), c.numbers) << c.list;
    }
}

TEST(ChapterNumbers, AllIsEveryChapter) {
    // All() follows the count it is given, so 0 chapters resolve to nothing.
    EXPECT_EQ(ChapterNumbers::All().Resolve(4), (std::vector<int>{1, 2, 3, 4}));
    EXPECT_TRUE(ChapterNumbers::All().Resolve(0).empty());
    EXPECT_TRUE(ChapterNumbers::All().all());
    // All writes no number, hence 0.
    EXPECT_EQ(ChapterNumbers::All().LargestWritten(), 0);
}

TEST(ChapterNumbers, LargestWrittenSaysHowFarAListReached) {
    std::string problem;
    // An open range counts its start: "7-" gives 7, so the 25 from "9-25" is the largest.
    EXPECT_EQ(ParseChapterList("3,9-25,7-", problem)->LargestWritten(), 25);
    EXPECT_EQ(ParseChapterList("30-", problem)->LargestWritten(), 30);
}

TEST(ChapterNumbers, RunsPastTheEndAreWhatTheBookCannotGive) {
    using Run = ChapterNumbers::Run;
    // Each Run is an inclusive first-last pair. "12-20" against 14 chapters gives 15..20, and the
    // INT_MAX case shows that a run may end at the largest int.
    const struct {
        const char* list;
        int chapterCount;
        std::vector<Run> runs;
    } cases[] = {
        {"1-14", 14, {}},
        {"5-7,9,12-", 14, {}},
        {"12-20", 14, {{15, 20}}},
        {"20", 14, {{20, 20}}},
        {"30-", 14, {{30, 30}}},                   // open: up to the end it does not reach
        {"3,20-25,40", 14, {{20, 25}, {40, 40}}},  // 26 to 39 were never asked for
        {"18-22,15-19,23", 14, {{15, 23}}},        // overlapping and touching runs merge
        {"1-2147483647,2147483647", 3, {{4, 2147483647}}},
        {"1-5", 0, {{1, 5}}},
    };
    for (const auto& c : cases) {
        std::string problem;
        const std::optional<ChapterNumbers> numbers = ParseChapterList(c.list, problem);
        ASSERT_TRUE(numbers) << problem;
        EXPECT_EQ(numbers->RunsPastTheEnd(c.chapterCount), c.runs) << c.list;
    }
    EXPECT_TRUE(ChapterNumbers::All().RunsPastTheEnd(5).empty());
}

TEST(ChapterNumbers, ListsThatAreNotListsSayWhy) {
    // Each problem quotes the offending item, or the whole list when an item is empty. Spaces are
    // allowed around items and before a dash, but not inside a number, and a number beyond int
    // range gets its own reason.
    const struct {
        const char* list;
        const char* problem;
    } cases[] = {
        {"", "the chapter list is empty"},
        {"  ", "the chapter list is empty"},
        {"5-x", "'5-x' is not a chapter range"},
        {"x", "'x' is not a chapter number"},
        {"-5", "'-5' is not a chapter range"},
        {"-", "'-' is not a chapter range"},
        {"5--6", "'5--6' is not a chapter range"},
        {"+5", "'+5' is not a chapter number"},
        {"5 6", "'5 6' is not a chapter number"},
        {"1.5", "'1.5' is not a chapter number"},
        {"0", "'0': chapters are numbered from 1"},
        {"0-4", "'0-4': chapters are numbered from 1"},
        {"9-5", "'9-5' runs backwards; write the lower number first"},
        {"3,,4", "the chapter list '3,,4' has an empty item"},
        {"3,", "the chapter list '3,' has an empty item"},
        {",3", "the chapter list ',3' has an empty item"},
        {"99999999999", "'99999999999': no book has that many chapters"},
    };
    for (const auto& c : cases) {
        std::string problem;
        EXPECT_FALSE(ParseChapterList(c.list, problem)) << c.list;
        EXPECT_EQ(problem, c.problem) << c.list;
    }
}

}  // namespace
}  // namespace vantrel
