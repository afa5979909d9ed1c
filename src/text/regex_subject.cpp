#include "text/regex_subject.h"

#include <algorithm>
#include <utility>

namespace vantrel {

namespace {

// Bytes of the text converted at a time within a window, and so the greatest distance
// between two landmarks.
constexpr std::size_t kPieceBytes = 16 * 1024;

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

RegexSubject::RegexSubject(SharedText text, std::size_t windowBytes)
    : text_(std::move(text)),
      windowBytes_(std::max<std::size_t>(windowBytes, 1)),
      landmarks_{Place{}} {
    ConvertNextWindow();
}

void RegexSubject::ConvertNextWindow() {
    const std::size_t textSize = text_.text().view().size();
    const std::size_t inHand = end().text - begin().text;
    std::size_t windowEnd = std::min(textSize, end().text + std::max(windowBytes_, inHand));
    while (end().text < windowEnd) {
        // A window that would end after the first byte of a character takes its second.
        if (!ConvertPiece(std::min(end().text + kPieceBytes, windowEnd))) ++windowEnd;
    }
}

bool RegexSubject::ConvertPiece(std::size_t pieceEnd) {
    const std::string_view gbk = text_.text().view();
    const Place from = end();
    const std::size_t before = utf8_.size();
    const std::size_t used =
        decoder_.Decode(gbk.substr(from.text, pieceEnd - from.text), utf8_, pieceEnd < gbk.size());
    if (used == 0) return false;
    const std::string_view added = std::string_view(utf8_).substr(before);
    landmarks_.push_back({.utf8 = from.utf8 + added.size(),
                          .text = from.text + used,
                          .characters = from.characters + CountCharacters(added)});
    return true;
}

void RegexSubject::DropBefore(std::size_t utf8Offset) {
    if (utf8Offset <= begin().utf8) return;
    const Place newBegin = Locate(utf8Offset, begin());
    utf8_.erase(0, utf8Offset - begin().utf8);
    const auto kept = std::upper_bound(
        landmarks_.begin(), landmarks_.end(), utf8Offset,
        [](std::size_t offset, const Place& landmark) { return offset < landmark.utf8; });
    landmarks_.erase(landmarks_.begin(), kept);
    landmarks_.insert(landmarks_.begin(), newBegin);
}

// One byte for the euro sign 0x80 and for a byte that formed no character (decoded as
// U+FFFD, which no GBK character decodes to); two for every other character beyond ASCII.
std::size_t RegexSubject::TextBytesOfNonAsciiCharacterAt(const Place& place) const {
    if (static_cast<unsigned char>(text_.text().view()[place.text]) == 0x80) return 1;
    const bool replaced = std::string_view(utf8_)
                              .substr(place.utf8 - begin().utf8)
                              .starts_with(kReplacementCharacterUtf8);
    return replaced ? 1 : 2;
}

RegexSubject::Place RegexSubject::LandmarkAtOrBefore(std::size_t utf8Offset) const {
    const auto after = std::upper_bound(
        landmarks_.begin(), landmarks_.end(), utf8Offset,
        [](std::size_t offset, const Place& landmark) { return offset < landmark.utf8; });
    return *std::prev(after);
}

RegexSubject::Place RegexSubject::Locate(std::size_t utf8Offset, Place from) const {
    const bool fromUsable = from.utf8 >= begin().utf8 && from.utf8 <= utf8Offset;
    if (!fromUsable || utf8Offset - from.utf8 > kPieceBytes) {
        const Place landmark = LandmarkAtOrBefore(utf8Offset);
        if (!fromUsable || landmark.utf8 > from.utf8) from = landmark;
    }
    while (from.utf8 < utf8Offset) {
        // ASCII, most of a page, is the same bytes in both forms: a run of it moves all three
        // measures alike.
        const std::size_t ascii = AsciiRunLength(
            std::string_view(utf8_).substr(from.utf8 - begin().utf8, utf8Offset - from.utf8));
        from.utf8 += ascii;
        from.text += ascii;
        from.characters += ascii;
        if (from.utf8 == utf8Offset) break;
        from.text += TextBytesOfNonAsciiCharacterAt(from);
        from.utf8 +=
            Utf8SequenceLength(static_cast<unsigned char>(utf8_[from.utf8 - begin().utf8]));
        ++from.characters;
    }
    return from;
}

}  // namespace vantrel
