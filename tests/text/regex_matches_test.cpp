#include "text/regex_matches.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <vector>

namespace vantrel {
namespace {

constexpr std::uint32_t kUnset = RegexMatches::kUnset;

struct AddedMatch {
    std::array<std::uint32_t, 8> offsets;  // the whole match, then three groups
    std::uint32_t firstIndex;
};

// Matches as a search can leave them, more than a run of them, so that reading one decodes
// others first: groups that took no part, groups in a lookbehind or lookahead outside their
// match, empty matches, and offsets far into a text of gigabytes.
std::vector<AddedMatch> Matches() {
    std::vector<AddedMatch> matches = {
        {{0, 0, kUnset, kUnset, kUnset, kUnset, kUnset, kUnset}, 0},
        {{0, 5, 0, 2, kUnset, kUnset, 3, 5}, 0},
        {{7, 9, 4, 6, 10, 12, 7, 7}, 6},
        {{9, 9, kUnset, kUnset, 9, 9, kUnset, kUnset}, 8},
    };
    for (std::uint32_t i = 0; i < 40; ++i) {
        const std::uint32_t begin = 100 + i * 300 + (i / 7) * 1'000'000;
        const std::uint32_t end = begin + 20 + i;
        const std::uint32_t group = i % 3 == 0 ? kUnset : begin + 5;
        matches.push_back({{begin, end, begin + 1, end - 1, group, group == kUnset ? kUnset : end,
                            begin, begin + 1},
                           begin - i});
    }
    matches.push_back({{4'000'000'000u, 4'294'967'290u, 3'999'999'999u, 4'000'000'001u, kUnset,
                        kUnset, 4'294'967'290u, 4'294'967'290u},
                       3'000'000'000u});
    return matches;
}

TEST(RegexMatches, ReadsBackEveryMatchAsAdded) {
    const std::vector<AddedMatch> added = Matches();
    RegexMatches matches(3);
    for (const AddedMatch& match : added) matches.Add(match.offsets, match.firstIndex);

    ASSERT_EQ(matches.Count(), static_cast<int>(added.size()));
    EXPECT_EQ(matches.GroupCount(), 3);
    // From the last to the first, so that no reading relies on the one before it.
    for (int match = matches.Count() - 1; match >= 0; --match) {
        const AddedMatch& expected = added[match];
        EXPECT_EQ(matches.FirstIndex(match), expected.firstIndex) << "match " << match;
        for (int group = 0; group <= 3; ++group) {
            const auto span = matches.Group(match, group);
            const std::uint32_t begin = expected.offsets[2 * group];
            if (begin == kUnset) {
                EXPECT_FALSE(span) << "match " << match << " group " << group;
                continue;
            }
            ASSERT_TRUE(span) << "match " << match << " group " << group;
            EXPECT_EQ(span->begin, begin) << "match " << match << " group " << group;
            EXPECT_EQ(span->end, expected.offsets[2 * group + 1])
                << "match " << match << " group " << group;
        }
    }
}

TEST(RegexMatches, HasNothingOutsideItsMatchesAndGroups) {
    RegexMatches matches(1);
    EXPECT_EQ(matches.Count(), 0);
    EXPECT_FALSE(matches.Group(0, 0));
    const std::array<std::uint32_t, 4> offsets{3, 5, 3, 4};
    matches.Add(offsets, 2);
    EXPECT_FALSE(matches.Group(-1, 0));
    EXPECT_FALSE(matches.Group(1, 0));
    EXPECT_FALSE(matches.Group(0, -1));
    EXPECT_FALSE(matches.Group(0, 2));
    ASSERT_TRUE(matches.Group(0, 1));
    EXPECT_EQ(matches.Group(0, 1)->length(), 1u);
}

}  // namespace
}  // namespace vantrel
