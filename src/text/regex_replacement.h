#pragma once

#include <string>
#include <string_view>

#include "text/regex_matches.h"

namespace vantrel {

// subject with every one of matches replaced by replacement, both GBK. The replacement
// understands VBScript's references: $1 to $99 (a group's text), $& (the whole match), $`
// and $' (the subject before and after the match) and $$ (one dollar sign); a dollar sign
// that starts none of them stands for itself. Reading the bytes one by one is safe: the
// second byte of a GBK character is never a dollar sign or a digit.
std::string ReplaceMatches(std::string_view subject, const RegexMatches& matches,
                           std::string_view replacement);

}  // namespace vantrel
