#pragma once

#include <cstddef>
#include <initializer_list>
#include <memory>
#include <optional>

#include "text/regex_subject.h"
#include "text/text.h"

namespace vantrel {

// One regular-expression engine bound to the result of its last search. Create compiles a
// pattern and runs it over a subject in one go; the read operations then look at that
// search's matches. Matching works on characters, not GBK bytes: a Chinese character in a
// pattern matches that character. What is read back are the subject's own bytes. No
// operation reports an error: an invalid pattern, a missing match or group, or a read
// before any Create gives 0 or the empty Text.
class RegexObject {
public:
    RegexObject();
    ~RegexObject();
    RegexObject(const RegexObject&) = delete;
    RegexObject& operator=(const RegexObject&) = delete;

    // Replaces everything an earlier Create left. Defaults: case-insensitive, multi-line,
    // global. quoteToken replaces QuoteToken() in the pattern by a double quote. True when
    // the search ran, also when it found nothing; false for an invalid pattern or a search
    // that hit the engine's limits. The object keeps its own copy of subject.
    bool Create(const Text& pattern, const Text& subject,
                std::optional<bool> caseSensitive = std::nullopt,
                std::optional<bool> multiline = std::nullopt,
                std::optional<bool> global = std::nullopt,
                std::optional<bool> quoteToken = std::nullopt);

    // One object's part in a CreateEach: what Create would take besides the subject.
    struct Creation {
        RegexObject& object;
        const Text& pattern;
        std::optional<bool> caseSensitive = std::nullopt;
        std::optional<bool> multiline = std::nullopt;
        std::optional<bool> global = std::nullopt;
        std::optional<bool> quoteToken = std::nullopt;
    };

    // Create on each object, all over one subject, whose text they share instead of copying
    // it and read in one walk through it. Each object, named once, ends as its own Create
    // over that text would leave it.
    static void CreateEach(std::initializer_list<Creation> creations, RegexSubject subject);

    // Forgets the last search and lets go of its subject: the object reads as before any
    // Create.
    void Reset();

    // The pattern of the last Create, after quote tokens were replaced.
    Text Pattern() const;

    // The last subject with the matches replaced; "$1" and "$&" refer to groups.
    Text Replace(const Text& replacement) const;

    int MatchCount() const;

    // match counts from 1. position, when asked for, receives a byte offset from 0 into the
    // subject, or -2 when the text is not found from the match's character offset on.
    Text MatchText(int match, int* position = nullptr) const;

    // submatch counts from 1; a group that took no part in the match gives the empty Text.
    Text SubmatchText(int match, int submatch, int* position = nullptr) const;

    // Where a group lies in the subject, in bytes from 0: exactly, where SubmatchText's
    // position is searched for. Nothing when the match or the group does not exist.
    struct ByteSpan {
        std::size_t offset = 0;
        std::size_t length = 0;
    };
    std::optional<ByteSpan> SubmatchSpan(int match, int submatch) const;

    // The number of capture groups reported for the first match; 0 without a match.
    int SubmatchCount() const;

private:
    struct Search;
    std::unique_ptr<Search> search_;
};

}  // namespace vantrel
