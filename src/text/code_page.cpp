#include "text/code_page.h"

#include <string>

#include "text/iconv_converter.h"

namespace vantrel {

namespace {

constexpr char kUtf16[] = "UTF-16LE";
constexpr std::string_view kReplacementCharacterUtf16("\xFD\xFF", 2);

std::string EncodingName(int codePage) {
    switch (codePage) {
        case kAnsiCodePage:
        case kGbkCodePage:
            return "CP936";  // GBK with 0x80 as the euro sign, as Windows has it
        case kUtf8CodePage:
            return "UTF-8";
        default:
            return "CP" + std::to_string(codePage);
    }
}

bool IsHighSurrogate(std::string_view utf16, std::size_t offset) {
    if (offset + 1 >= utf16.size()) return false;
    const unsigned unit = static_cast<unsigned char>(utf16[offset]) |
                          static_cast<unsigned char>(utf16[offset + 1]) << 8;
    return unit >= 0xD800 && unit <= 0xDBFF;
}

// Source bytes that form no character each become U+FFFD, the way a lenient Windows
// conversion treats them; the conversion goes on after the bad byte. A character cut off by
// the end of input is such a byte too, unless more input follows, which may complete it:
// then it is left at the start of input.
void DecodeLeniently(IconvConverter& converter, std::string_view& input,
                     std::string_view replacement, std::string& output, bool moreFollows) {
    for (;;) {
        const IconvConverter::Stop stop = converter.Convert(input, output);
        if (stop == IconvConverter::Stop::kEnd) return;
        if (stop == IconvConverter::Stop::kCutOff && moreFollows) return;
        output.append(replacement);
        input.remove_prefix(1);
    }
}

std::string DecodeToUtf16(std::string_view input, const std::string& encoding) {
    IconvConverter converter(kUtf16, encoding.c_str());
    std::string utf16;
    if (converter.valid()) {
        DecodeLeniently(converter, input, kReplacementCharacterUtf16, utf16, false);
    }
    return utf16;
}

// A character the target cannot hold becomes one replacement character: a surrogate pair
// is skipped whole.
std::string EncodeFromUtf16(std::string_view utf16, const std::string& encoding) {
    IconvConverter converter(encoding.c_str(), kUtf16);
    std::string encoded;
    if (!converter.valid()) return encoded;
    const std::string_view replacement = encoding == "UTF-8" ? kReplacementCharacterUtf8 : "?";
    while (converter.Convert(utf16, encoded) != IconvConverter::Stop::kEnd) {
        encoded.append(replacement);
        utf16.remove_prefix(std::min<std::size_t>(IsHighSurrogate(utf16, 0) ? 4 : 2, utf16.size()));
    }
    return encoded;
}

std::string_view UpToZeroUnit(std::string_view utf16) {
    std::size_t units = 0;
    while (2 * units + 1 < utf16.size() && (utf16[2 * units] != 0 || utf16[2 * units + 1] != 0)) {
        ++units;
    }
    return utf16.substr(0, 2 * units);
}

}  // namespace

Bytes TextToUtf16(const Text& text, int codePage) {
    if (text.empty()) return Bytes();
    std::string utf16 = DecodeToUtf16(text.view(), EncodingName(codePage));
    if (utf16.empty()) return Bytes();
    utf16.append(2, '\0');
    return Bytes(utf16);
}

Text Utf16ToText(const Bytes& wide, int codePage) {
    return Text(EncodeFromUtf16(UpToZeroUnit(wide.view()), EncodingName(codePage)));
}

Text AnsiToUtf8(const Text& text) {
    return Utf16ToText(TextToUtf16(text, kGbkCodePage), kUtf8CodePage);
}

Text Utf8ToText(std::string_view utf8) {
    return Text(EncodeFromUtf16(DecodeToUtf16(utf8, "UTF-8"), EncodingName(kAnsiCodePage)));
}

GbkToUtf8Decoder::GbkToUtf8Decoder()
    : converter_(std::make_unique<IconvConverter>("UTF-8", EncodingName(kGbkCodePage).c_str())) {}

GbkToUtf8Decoder::~GbkToUtf8Decoder() = default;

GbkToUtf8Decoder::GbkToUtf8Decoder(GbkToUtf8Decoder&&) noexcept = default;

GbkToUtf8Decoder& GbkToUtf8Decoder::operator=(GbkToUtf8Decoder&&) noexcept = default;

std::size_t GbkToUtf8Decoder::Decode(std::string_view gbk, std::string& utf8, bool moreFollows) {
    std::string_view rest = gbk;
    if (converter_->valid()) {
        DecodeLeniently(*converter_, rest, kReplacementCharacterUtf8, utf8, moreFollows);
    }
    return converter_->valid() ? gbk.size() - rest.size() : gbk.size();
}

std::string TextToUtf8(const Text& text) {
    return EncodeFromUtf16(DecodeToUtf16(text.view(), EncodingName(kAnsiCodePage)), "UTF-8");
}

}  // namespace vantrel
