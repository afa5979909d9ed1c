#pragma once

#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "text/regex_matches.h"
#include "text/regex_subject.h"

namespace vantrel {

struct RegexOptions {
    bool ignoreCase;
    bool multiline;
    bool global;
};

// A pattern (UTF-8) to search a subject for, and how.
struct RegexQuery {
    std::string_view pattern;
    RegexOptions options;
};

// Compiles each query's pattern and collects its matches in subject the way
// VBScript.RegExp's Execute does: `.` stops only at a line feed, `$` outside multi-line mode
// means the end of the subject, each search resumes where the previous match ended and an
// empty match moves the next search on by one character. The patterns walk through the
// subject together, so that its text is converted once, and each finds what it would in the
// whole UTF-8 form at once. The results come in the order of the queries: nothing for an
// invalid pattern or a search that ran into the engine's limits, so that a hostile page
// costs a bounded time.
std::vector<std::optional<RegexMatches>> FindMatches(std::span<const RegexQuery> queries,
                                                     RegexSubject& subject);

}  // namespace vantrel
