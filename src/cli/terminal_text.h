#pragma once

#include <string>
#include <string_view>

namespace vantrel {

// UTF-8 text as it is safe to write to a terminal: control characters, which a page could
// use to move the cursor or retitle the window, become U+FFFD. Line breaks are kept only
// when keepLineBreaks.
std::string PrintableText(std::string_view utf8, bool keepLineBreaks = false);

// The columns a terminal may use for utf8. Every character outside ASCII counts two: the
// Chinese ones take two, and marks such as "·" or "—" take two in a CJK terminal, so the
// estimate never runs past the right edge.
int DisplayWidth(std::string_view utf8);

// utf8 cut to at most columns, ending in "..." when cut.
std::string FitToColumns(std::string_view utf8, int columns);

}  // namespace vantrel
