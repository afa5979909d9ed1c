#include "workflow/safe_file_name.h"

#include <gtest/gtest.h>

#include <string>

#include "support/text_literals.h"

namespace vantrel {
namespace {

using test::G;
using test::T;

TEST(SafeFileName, MakesAnyNameAPlainEntryOfTheFolder) {
    const struct {
        Text name;
        std::string expected;
    } cases[] = {
        {G("三国演义"), "三国演义"},
        {T("../../x"), "_.._x"},
        {T("a/b"), "a_b"},
        {T("a\\b:c*d?e\"f<g>h|i"), "a_b_c_d_e_f_g_h_i"},
        {T("line\r\nbreak\x7F"), "line__break_"},
        {T(" .. name .. "), "name"},
        {T("."), "_"},
        {T(".."), "_"},
        {T("  "), "_"},
        {Text(), "_"},
        {T("\x81\x5C"), "乗"},
    };
    for (const auto& c : cases) {
        const std::string safe = SafeFileName(c.name);
        EXPECT_EQ(safe, c.expected);
        EXPECT_TRUE(IsSafeFileName(safe)) << safe;
    }
    EXPECT_EQ(SafeFileName(T(".."), kMaxFileNameBytes, "未命名"), "未命名");
}

TEST(SafeFileName, CutsAtACharacterBoundaryAndTrimsWhatTheCutLeaves) {
    std::string name;
    for (int i = 0; i < 100; ++i) name += "长";
    const std::string safe = SafeFileName(G(name));
    EXPECT_EQ(safe.size(), 255u);  // 85 characters of three bytes
    EXPECT_EQ(SafeFileName(G(name), 10), "长长长");
    EXPECT_EQ(SafeFileName(T("abc. def"), 5), "abc");
}

TEST(IsSafeFileName, RefusesWhatSafeFileNameWouldHaveChanged) {
    const std::string refused[] = {"",
                                   ".",
                                   "..",
                                   "../x.mp3",
                                   "a/b.mp3",
                                   "a\\b.mp3",
                                   " a.mp3",
                                   "a.mp3 ",
                                   ".hidden.mp3",
                                   "a.mp3.",
                                   "tab\t.mp3",
                                   std::string("nul\0.mp3", 8),
                                   std::string(256, 'a')};
    for (const std::string& name : refused) EXPECT_FALSE(IsSafeFileName(name)) << name;
    const std::string taken[] = {"a.mp3", "第001集.mp3", "a (2).mp3", std::string(255, 'a')};
    for (const std::string& name : taken) EXPECT_TRUE(IsSafeFileName(name)) << name;
}

}  // namespace
}  // namespace vantrel
