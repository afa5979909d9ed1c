#include "text/regex_subject.h"

#include <algorithm>

#include "text/code_page.h"

namespace vantrel {

namespace {

// Bytes of the text converted at a time, and so the distance between two landmarks.
constexpr std::size_t kPieceBytes = 16 * 1024;

// A piece ends just after a byte below 0x80, which always ends a character.
std::size_t PieceEnd(std::string_view text, std::size_t start) {
    std::size_t end = std::min(start + kPieceBytes, text.size());
    while (end < text.size() && static_cast<unsigned char>(text[end - 1]) >= 0x80) ++end;
    return end;
}

bool IsContinuationByte(char byte) { return (static_cast<unsigned char>(byte) & 0xC0) == 0x80; }

std::size_t CountCharacters(std::string_view utf8) {
    return utf8.size() -
           static_cast<std::size_t>(std::count_if(utf8.begin(), utf8.end(), IsContinuationByte));
}

std::size_t AsciiRunLength(std::string_view text) {
    const auto end = std::find_if(text.begin(), text.end(), [](char byte) {
        return static_cast<unsigned char>(byte) >= 0x80;
    });
    return static_cast<std::size_t>(end - text.begin());
}

// The length of a character beyond ASCII from its first byte.
std::size_t Utf8SequenceLength(unsigned char lead) {
    if (lead < 0xE0) return 2;
    return lead < 0xF0 ? 3 : 4;
}

}  // namespace

RegexSubject::RegexSubject(SharedText text) : text_(std::move(text)) {
    const std::string_view gbk = text_.text().view();
    // Enough for a GBK page, whose two-byte characters take three bytes in UTF-8; capacity
    // that is never written to costs no memory.
    utf8_.reserve(gbk.size() + gbk.size() / 2);
    GbkToUtf8Decoder decoder;
    Place place;
    landmarks_.push_back(place);
    while (place.text < gbk.size()) {
        const std::size_t end = PieceEnd(gbk, place.text);
        decoder.Decode(gbk.substr(place.text, end - place.text), utf8_);
        const std::size_t characters = CountCharacters(std::string_view(utf8_).substr(place.utf8));
        place = {.utf8 = utf8_.size(), .text = end, .characters = place.characters + characters};
        landmarks_.push_back(place);
    }
}

// One byte for the euro sign 0x80 and for a byte that formed no character (decoded as
// U+FFFD, which no GBK character decodes to); two for every other character beyond ASCII.
std::size_t RegexSubject::TextBytesOfNonAsciiCharacterAt(const Place& place) const {
    if (static_cast<unsigned char>(text_.text().view()[place.text]) == 0x80) return 1;
    const bool replaced =
        std::string_view(utf8_).substr(place.utf8).starts_with(kReplacementCharacterUtf8);
    return replaced ? 1 : 2;
}

RegexSubject::Place RegexSubject::LandmarkAtOrBefore(std::size_t utf8Offset) const {
    const auto after = std::upper_bound(
        landmarks_.begin(), landmarks_.end(), utf8Offset,
        [](std::size_t offset, const Place& landmark) { return offset < landmark.utf8; });
    return *std::prev(after);
}

RegexSubject::Place RegexSubject::Locate(std::size_t utf8Offset, Place from) const {
    if (from.utf8 > utf8Offset || utf8Offset - from.utf8 > kPieceBytes) {
        const Place landmark = LandmarkAtOrBefore(utf8Offset);
        if (from.utf8 > utf8Offset || landmark.utf8 > from.utf8) from = landmark;
    }
    while (from.utf8 < utf8Offset) {
        // ASCII, most of a page, is the same bytes in both forms: a run of it moves all three
        // measures alike.
        const std::size_t ascii =
            AsciiRunLength(std::string_view(utf8_).substr(from.utf8, utf8Offset - from.utf8));
        from.utf8 += ascii;
        from.text += ascii;
        from.characters += ascii;
        if (from.utf8 == utf8Offset) break;
        from.text += TextBytesOfNonAsciiCharacterAt(from);
        from.utf8 += Utf8SequenceLength(static_cast<unsigned char>(utf8_[from.utf8]));
        ++from.characters;
    }
    return from;
}

}  // namespace vantrel
