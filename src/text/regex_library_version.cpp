#include "text/regex_library_version.h"

#define PCRE2_CODE_UNIT_WIDTH 8
#include <pcre2.h>

#include <string>

namespace vantrel {

std::string RegexLibraryVersion() {
    // With a null buffer PCRE2 answers how many code units the text takes, its zero included.
    const int length = pcre2_config(PCRE2_CONFIG_VERSION, nullptr);
    if (length <= 1) return "PCRE2";
    std::string version(static_cast<std::size_t>(length), '\0');
    pcre2_config(PCRE2_CONFIG_VERSION, version.data());
    version.resize(static_cast<std::size_t>(length - 1));
    return "PCRE2 " + version;
}

}  // namespace vantrel
