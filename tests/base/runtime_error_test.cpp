/*
 * Checks the layout of the runtime error report with and without a code and a message. It also
 * checks that a failed allocation ends the process with code 255 and names the byte count.
 */
#include "base/runtime_error.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <new>

namespace vantrel {
namespace {

TEST(RuntimeErrorReport, LaysOutHeadingCodeAndMessage) {
    EXPECT_EQ(RuntimeErrorReport(4, "数组成员引用下标必须大于等于1"),
              "运行时出错!\r\n\r\n错误代码：4\r\n\r\n错误信息：数组成员引用下标必须大于等于1\r\n");
    EXPECT_EQ(RuntimeErrorReport(std::nullopt, "载入启动窗口失败"),
              "运行时出错!\r\n\r\n错误信息：载入启动窗口失败\r\n");
    EXPECT_EQ(RuntimeErrorReport(std::nullopt, ""), "运行时出错!\r\n\r\n");
}

TEST(AllocationFailureDeathTest, ReportsTheSizeThatFailed) {
#ifdef VANTREL_SANITIZED
    GTEST_SKIP() << "the sanitizer's allocator reports a failed allocation itself";
#endif
    const auto allocateTooMuch = [] {
        // volatile keeps the request and the pointer from being optimized away. 1 << 62 is
        // 4611686018427387904 bytes.
        volatile std::size_t bytes = std::size_t{1} << 62;
        char* volatile block = new char[bytes];
        std::printf("%p", static_cast<void*>(block));
    };
    EXPECT_EXIT(allocateTooMuch(), testing::ExitedWithCode(255),
                "分配 4611686018427387904 字节内存失败!");
}

}  // namespace
}  // namespace vantrel
