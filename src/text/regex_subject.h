#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "text/code_page.h"
#include "text/shared_text.h"

namespace vantrel {

// A text as pattern searches read it: the engine searches its UTF-8 form, which is made a
// window at a time as the searches move on and let go of behind them, so that searching a
// page of tens of megabytes never holds the whole of it. What a search finds is read back
// from the text itself, which lives on with whoever shares it.
class RegexSubject {
public:
    // Bytes of the text converted at a time: enough that the engine is called rarely, little
    // next to a long book's page.
    static constexpr std::size_t kWindowBytes = 256 * 1024;

    // Converts the first window of text.
    explicit RegexSubject(SharedText text, std::size_t windowBytes = kWindowBytes);

    const SharedText& text() const { return text_; }

    // One place in the subject in each of the measures its readers need, counted from the
    // beginning of the text.
    struct Place {
        std::size_t utf8 = 0;  // bytes of the UTF-8 form
        std::size_t text = 0;  // bytes of the text
        // Characters, which are also UTF-16 units: GBK has none beyond the BMP.
        std::size_t characters = 0;
    };

    // The part of the UTF-8 form in hand, from begin() to end(): valid UTF-8, in which each
    // byte of the text that forms no character is U+FFFD. A window never ends inside a
    // character.
    std::string_view utf8() const { return utf8_; }
    const Place& begin() const { return landmarks_.front(); }
    const Place& end() const { return landmarks_.back(); }
    // Whether the part in hand reaches the end of the text.
    bool complete() const { return end().text == text_.text().view().size(); }

    // Adds the next window to the part in hand; when that part has grown beyond a window (a
    // search is holding on to a long possible match), as much text as it already holds, so
    // that searching it again and again costs time in proportion to the text.
    void ConvertNextWindow();

    // Lets go of the part in hand before utf8Offset, a character boundary within it.
    void DropBefore(std::size_t utf8Offset);

    // The place of a character boundary within the part in hand, walked to from `from`, or
    // from the nearest landmark when that is closer or `from` lies beyond the offset or
    // before the part in hand. A search reports its matches in order, so its walks add up to
    // about one pass over the subject.
    Place Locate(std::size_t utf8Offset, Place from) const;

private:
    // Converts the text from the end of the part in hand to pieceEnd, or to the character
    // that pieceEnd cuts in two; false when that left nothing to convert.
    bool ConvertPiece(std::size_t pieceEnd);
    std::size_t TextBytesOfNonAsciiCharacterAt(const Place& place) const;
    Place LandmarkAtOrBefore(std::size_t utf8Offset) const;

    SharedText text_;
    std::size_t windowBytes_;
    GbkToUtf8Decoder decoder_;
    std::string utf8_;
    // The places where the pieces of the conversion in hand begin, in order; the first is
    // where the part in hand begins, the last where it ends.
    std::vector<Place> landmarks_;
};

}  // namespace vantrel
