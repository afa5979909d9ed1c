#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "text/shared_text.h"

namespace vantrel {

// A text made ready once for any number of pattern searches. The engine searches its UTF-8
// form, and what it finds is read back from the text itself, so the patterns run over one
// page share one conversion and no piece is converted back. The UTF-8 form lives only as
// long as this object; the text lives on with whoever shares it.
class RegexSubject {
public:
    explicit RegexSubject(SharedText text);

    const SharedText& text() const { return text_; }
    // Valid UTF-8, in which each byte of the text that forms no character is U+FFFD.
    std::string_view utf8() const { return utf8_; }

    // One place in the subject in each of the measures its readers need.
    struct Place {
        std::size_t utf8 = 0;  // bytes of the UTF-8 form
        std::size_t text = 0;  // bytes of the text
        // Characters, which are also UTF-16 units: GBK has none beyond the BMP.
        std::size_t characters = 0;
    };

    // The place of a character boundary of the UTF-8 form, walked to from `from`, or from
    // the nearest landmark when that is closer or `from` lies beyond the offset. A search
    // reports its matches in order, so its walks add up to about one pass over the subject.
    Place Locate(std::size_t utf8Offset, Place from) const;

private:
    std::size_t TextBytesOfNonAsciiCharacterAt(const Place& place) const;
    Place LandmarkAtOrBefore(std::size_t utf8Offset) const;

    SharedText text_;
    std::string utf8_;
    // The places where the pieces of the conversion begin, in order, from the beginning.
    std::vector<Place> landmarks_;
};

}  // namespace vantrel
