#pragma once

#include <string>

namespace vantrel {

// The PCRE2 the program runs with, as the about box names it: "PCRE2 10.42 2022-12-11".
std::string RegexLibraryVersion();

}  // namespace vantrel
