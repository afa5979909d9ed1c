#pragma once

#include <optional>
#include <string_view>

#include "text/regex_matches.h"
#include "text/regex_subject.h"

namespace vantrel {

struct RegexOptions {
    bool ignoreCase;
    bool multiline;
    bool global;
};

// Compiles pattern (UTF-8) and collects its matches in subject the way VBScript.RegExp's
// Execute does: `.` stops only at a line feed, `$` outside multi-line mode means the end of
// the subject, each search resumes where the previous match ended and an empty match moves
// the next search on by one character. Nothing for an invalid pattern or a search that ran
// into the engine's limits, so that a hostile page costs a bounded time.
std::optional<RegexMatches> FindMatches(std::string_view pattern, const RegexSubject& subject,
                                        const RegexOptions& options);

}  // namespace vantrel
