#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "text/bytes.h"
#include "text/text.h"

namespace vantrel {

class IconvConverter;

// Code page numbers as the site's Windows users know them. The "ANSI" code page is fixed
// to GBK (936) on every platform, because that is what the site serves.
inline constexpr int kAnsiCodePage = 0;
inline constexpr int kGbkCodePage = 936;
inline constexpr int kUtf8CodePage = 65001;

// Bytes that form no valid character of the source are each replaced by U+FFFD, and a
// character the target cannot hold becomes "?" in GBK (U+FFFD in UTF-8); a conversion
// never stops early. An unknown code page gives the empty result.

// The UTF-16 units (little-endian) of text decoded with codePage, then one zero unit;
// empty for an empty text.
Bytes TextToUtf16(const Text& text, int codePage = kUtf8CodePage);

// The units of wide up to the first zero unit, encoded with codePage.
Text Utf16ToText(const Bytes& wide, int codePage = kAnsiCodePage);

// The UTF-8 bytes of a GBK text (held in a Text, since they contain no zero byte).
Text AnsiToUtf8(const Text& text);

// The one way a UTF-8 string (a source literal, a widget's text) becomes GBK Text.
Text Utf8ToText(std::string_view utf8);

// For everything outside the program that speaks UTF-8: the terminal, Qt, file names.
std::string TextToUtf8(const Text& text);

// U+FFFD in UTF-8, which stands in for each byte that forms no character.
inline constexpr std::string_view kReplacementCharacterUtf8 = "\xEF\xBF\xBD";

// Decodes GBK into UTF-8 piece by piece through one conversion descriptor, each byte that
// forms no character becoming U+FFFD, for a caller that needs to know which bytes gave
// which characters and that cuts a text into pieces anywhere.
class GbkToUtf8Decoder {
public:
    GbkToUtf8Decoder();
    ~GbkToUtf8Decoder();
    GbkToUtf8Decoder(GbkToUtf8Decoder&&) noexcept;
    GbkToUtf8Decoder& operator=(GbkToUtf8Decoder&&) noexcept;

    // Appends the characters of gbk to utf8 and returns how many bytes of gbk they took.
    // That is all of them, except that a character whose second byte is the text's next
    // piece is left for that piece when moreFollows.
    std::size_t Decode(std::string_view gbk, std::string& utf8, bool moreFollows);

private:
    std::unique_ptr<IconvConverter> converter_;
};

}  // namespace vantrel
