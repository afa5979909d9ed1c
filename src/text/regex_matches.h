#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <limits>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace vantrel {

// Where the matches of one search lie in its subject, in bytes of the subject's text, kept
// so that the matches can be read any number of times without searching again. A page of
// hundreds of thousands of matches keeps each in about six bytes: matches come in order and
// lie close together, so each is written as small differences from the one before it.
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
    // firstIndex is the character offset at which the match begins. A match begins no
    // earlier than the one added before it.
    void Add(std::span<const std::uint32_t> offsets, std::uint32_t firstIndex);

    int Count() const { return count_; }
    int GroupCount() const { return groupCount_; }

    // match counts from 0; group 0 is the whole match. Nothing for a match or group that
    // does not exist or a group that took no part in the match.
    std::optional<Span> Group(int match, int group) const;

    // The character offset, counted from 0, at which an existing match begins.
    std::uint32_t FirstIndex(int match) const;

private:
    // The figures of a match that the next one is written against.
    struct Anchor {
        std::uint32_t begin = 0;
        std::uint32_t firstIndex = 0;
    };

    // Where a run of matches begins, and the anchor its first match is written against, so
    // that reading a match decodes at most a run.
    struct Run {
        std::uint32_t chunk;
        std::uint32_t offset;
        Anchor anchor;
    };

    class Reader;

    void StartRun();
    void AppendNumber(std::uint64_t number);
    Reader ReaderAt(int match) const;

    int groupCount_;
    int count_ = 0;
    Anchor last_;
    // The written matches, in chunks that are never moved: a block grown by copying would
    // leave its earlier, smaller copies to the allocator, which may keep them.
    std::vector<std::string> chunks_;
    std::deque<Run> runs_;
};

}  // namespace vantrel
