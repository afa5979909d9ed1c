/*
 * Checks that TextList items are read from index 1, and that an index below 1 or past the count
 * ends the process with exit code 255 and a report of the error code and message, with no exit
 * routines run.
 */
#include "text/text_list.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>

#include "support/text_literals.h"

namespace vantrel {
namespace {

using test::T;

TEST(TextList, ReadsItemsFromOne) {
    TextList list;
    list.Append(T("a"));
    list.Append(Text());
    EXPECT_EQ(list.Count(), 2);
    EXPECT_EQ(list.Item(1), T("a"));
    EXPECT_EQ(list.Item(2), Text());
}

void ExitRoutineThatMustNotRun() { std::fputs("exit routine ran", stderr); }

TEST(TextListDeathTest, BadIndexEndsTheProcessWithoutExitRoutines) {
    TextList list;
    list.Append(T("a"));
    const auto readItem = [&list](int index) {
        std::atexit(ExitRoutineThatMustNotRun);
        (void)list.Item(index);
    };
    EXPECT_EXIT(readItem(0), testing::ExitedWithCode(255),
                "错误代码：4\r\n\r\n错误信息：数组成员引用下标必须大于等于1");
    EXPECT_EXIT(readItem(2), testing::ExitedWithCode(255),
                "错误代码：1\r\n\r\n错误信息：数组成员引用下标超出定义范围");
    // The pattern admits no x anywhere on stderr, so it fails if the routine registered in the
    // lambda prints its text.
    EXPECT_EXIT(readItem(2), testing::ExitedWithCode(255), "^[^x]*$");
}

}  // namespace
}  // namespace vantrel
