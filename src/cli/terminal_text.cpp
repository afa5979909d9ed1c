/*
 * Walks UTF-8 text one character at a time, a character being a lead byte plus the continuation
 * bytes after it, in order to make it printable, measure its width and cut it to a column count.
 * All three functions step the same way, so a stray continuation byte at the start is a character
 * of its own.
 */
#include "cli/terminal_text.h"

namespace vantrel {

namespace {

constexpr std::string_view kReplacement = "\xEF\xBF\xBD";  // U+FFFD
constexpr std::string_view kEllipsis = "...";

bool IsContinuationByte(unsigned char byte) { return (byte & 0xC0) == 0x80; }

// The bytes of the character that starts at position, its continuation bytes included.
std::size_t CharacterLength(std::string_view utf8, std::size_t position) {
    std::size_t length = 1;
    while (position + length < utf8.size() &&
           IsContinuationByte(static_cast<unsigned char>(utf8[position + length]))) {
        ++length;
    }
    return length;
}

int CharacterWidth(std::string_view character) {
    // Any lead byte of 0x80 or more, including a lone continuation byte, counts two columns.
    return static_cast<unsigned char>(character[0]) < 0x80 ? 1 : 2;
}

// C0 controls and DEL are single bytes; C1 controls (U+0080 to U+009F) are C2 80 to C2 9F.
bool IsControl(std::string_view character, bool keepLineBreaks) {
    const auto first = static_cast<unsigned char>(character[0]);
    if (first == '\n') return !keepLineBreaks;
    if (first < 0x20 || first == 0x7F) return true;
    // For example, C2 85 becomes U+FFFD, while C2 A0, a no-break space, is kept.
    return first == 0xC2 && character.size() == 2 &&
           static_cast<unsigned char>(character[1]) < 0xA0;
}

}  // namespace

std::string PrintableText(std::string_view utf8, bool keepLineBreaks) {
    std::string printable;
    printable.reserve(utf8.size());
    for (std::size_t position = 0; position < utf8.size();) {
        const std::string_view character = utf8.substr(position, CharacterLength(utf8, position));
        printable += IsControl(character, keepLineBreaks) ? kReplacement : character;
        position += character.size();
    }
    return printable;
}

int DisplayWidth(std::string_view utf8) {
    int width = 0;
    for (std::size_t position = 0; position < utf8.size();) {
        const std::size_t length = CharacterLength(utf8, position);
        width += CharacterWidth(utf8.substr(position, length));
        position += length;
    }
    return width;
}

std::string FitToColumns(std::string_view utf8, int columns) {
    // For example, "abcdef" at 5 columns is 6 wide, so room is 2 and the result is "ab...", which
    // is 5 wide.
    if (DisplayWidth(utf8) <= columns) return std::string(utf8);
    const int room = columns - static_cast<int>(kEllipsis.size());
    // With fewer than three columns only that many dots fit: 2 gives "..", and zero or less gives
    // an empty string.
    if (room < 0) return std::string(kEllipsis.substr(0, columns < 0 ? 0 : columns));
    std::string fitted;
    int width = 0;
    for (std::size_t position = 0; position < utf8.size();) {
        const std::string_view character = utf8.substr(position, CharacterLength(utf8, position));
        width += CharacterWidth(character);
        // A two-column character that does not fit whole is dropped, so the result can end one
        // column short of columns.
        if (width > room) break;
        fitted += character;
        position += character.size();
    }
    return fitted + std::string(kEllipsis);
}

}  // namespace vantrel
