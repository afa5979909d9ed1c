#include "workflow/safe_file_name.h"

#include <algorithm>

#include "text/code_page.h"

namespace vantrel {

namespace {

bool IsForbiddenInFileName(unsigned char byte) {
    return byte < 0x20 || byte == 0x7F ||
           std::string_view("\\/:*?\"<>|").find(byte) != std::string_view::npos;
}

bool IsTrimmed(char byte) { return byte == ' ' || byte == '.'; }

// UTF-8 continuation bytes never stand alone, so cutting before one would split a character.
std::string_view CutAtCharacterBoundary(std::string_view utf8, std::size_t maxBytes) {
    if (utf8.size() <= maxBytes) return utf8;
    std::size_t cut = maxBytes;
    while (cut > 0 && (static_cast<unsigned char>(utf8[cut]) & 0xC0) == 0x80) --cut;
    return utf8.substr(0, cut);
}

std::string_view TrimSpacesAndDots(std::string_view name) {
    const auto first = name.find_first_not_of(" .");
    if (first == std::string_view::npos) return {};
    return name.substr(first, name.find_last_not_of(" .") - first + 1);
}

}  // namespace

std::string SafeFileName(const Text& name, std::size_t maxBytes, std::string_view whenEmpty) {
    // Work on UTF-8: unlike GBK, none of its multi-byte characters contains an ASCII byte,
    // so a character such as 乗 (GBK 81 5C) cannot be mistaken for a backslash.
    std::string utf8 = TextToUtf8(name);
    for (char& byte : utf8) {
        if (IsForbiddenInFileName(static_cast<unsigned char>(byte))) byte = '_';
    }
    // Trim again after cutting: the cut may leave a space or dot at the end.
    const std::string_view safe =
        TrimSpacesAndDots(CutAtCharacterBoundary(TrimSpacesAndDots(utf8), maxBytes));
    return std::string(safe.empty() ? whenEmpty : safe);
}

bool IsSafeFileName(std::string_view utf8) {
    return !utf8.empty() && utf8.size() <= kMaxFileNameBytes && !IsTrimmed(utf8.front()) &&
           !IsTrimmed(utf8.back()) && std::none_of(utf8.begin(), utf8.end(), [](char byte) {
               return IsForbiddenInFileName(static_cast<unsigned char>(byte));
           });
}

}  // namespace vantrel
