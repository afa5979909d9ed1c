#pragma once

#include <cstdint>
#include <deque>
#include <limits>
#include <optional>
#include <span>

namespace vantrel {

// Where the matches of one search lie in its subject, in bytes of the subject's text, kept
// so that the matches can be read any number of times without searching again. A page of
// hundreds of thousands of matches keeps them in a few bytes each, and grows without
// copying what it already holds.
class RegexMatches {
public:
    struct Span {
        std::uint32_t begin;
        std::uint32_t end;
        std::uint32_t length() const { return end - begin; }
    };

    // The offset of a group that took no part in a match.
    static constexpr std::uint32_t kUnset = std::numeric_limits<std::uint32_t>::max();

    explicit RegexMatches(int groupCount) : groupCount_(groupCount) {}

    // offsets holds begin and end of the whole match, then of each group in order;
    // firstIndex is the character offset at which the match begins.
    void Add(std::span<const std::uint32_t> offsets, std::uint32_t firstIndex);

    int Count() const { return static_cast<int>(firstIndexes_.size()); }
    int GroupCount() const { return groupCount_; }

    // match counts from 0; group 0 is the whole match. Nothing for a match or group that
    // does not exist or a group that took no part in the match.
    std::optional<Span> Group(int match, int group) const;

    // The character offset, counted from 0, at which an existing match begins.
    std::uint32_t FirstIndex(int match) const { return firstIndexes_[match]; }

private:
    int SpansPerMatch() const { return groupCount_ + 1; }

    int groupCount_;
    std::deque<Span> spans_;
    std::deque<std::uint32_t> firstIndexes_;
};

}  // namespace vantrel
