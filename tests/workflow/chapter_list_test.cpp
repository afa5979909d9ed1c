/*
 * Checks ChapterList, which names chapters by (offset, length) slices of one shared page text,
 * numbered on from a first number. It also checks that a Builder appending the same names in turn
 * builds an equal list. A number outside the list has an empty name and Holds is false for it,
 * including at the ends of int.
 */
#include "workflow/chapter_list.h"

#include <gtest/gtest.h>

#include <climits>

#include "support/text_literals.h"

namespace vantrel::test {
namespace {

TEST(ChapterList, NamesAreSlicesOfOneSharedText) {
    const SharedText page(T("..one..two..."));
    // The first number is 1, so slices {2,3} and {7,3} read "one" and "two", and {0,0} gives
    // chapter 3 an empty name.
    const ChapterList list(page, 1, {{2, 3}, {7, 3}, {0, 0}});
    EXPECT_EQ(list.size(), 3);
    EXPECT_EQ(list.Name(1), T("one"));
    EXPECT_EQ(list.Name(2), T("two"));
    EXPECT_EQ(list.Name(3), Text());
    EXPECT_TRUE(list.Holds(3));
    EXPECT_FALSE(list.Holds(0));
    EXPECT_FALSE(list.Holds(4));
    EXPECT_EQ(list.Name(4), Text());

    ChapterList::Builder built(1);
    for (const char* name : {"one", "two", ""}) built.Append(name);
    EXPECT_EQ(std::move(built).Build(), list);
}

TEST(ChapterList, NumbersAtTheEdgesOfIntDoNotWrap) {
    // Starting at INT_MAX - 1, the second chapter is INT_MAX, so any "one past the last"
    // arithmetic would overflow here.
    ChapterList::Builder high(INT_MAX - 1);
    high.Append("a");
    high.Append("b");
    const ChapterList list = std::move(high).Build();
    EXPECT_EQ(list.Name(INT_MAX), T("b"));
    EXPECT_FALSE(list.Holds(INT_MIN));
    EXPECT_FALSE(list.Holds(INT_MAX - 2));
    // An empty list holds nothing, even for numbers that a first-number-minus-one comparison could
    // wrap on.
    EXPECT_FALSE(ChapterList().Holds(1));
    EXPECT_FALSE(ChapterList().Holds(INT_MIN));
}

}  // namespace
}  // namespace vantrel::test
