#pragma once

#include <memory>

#include "text/text.h"

namespace vantrel {

// A Text held once and read by any number of holders: the catalogue page that the program
// keeps and the pattern objects that were searched over it share one copy, which matters
// when the page is tens of megabytes. The text never changes; assigning another one
// replaces it for this holder only. It reads as the Text it holds wherever a Text is read.
class SharedText {
public:
    SharedText() = default;
    SharedText(Text text) : text_(std::make_shared<const Text>(std::move(text))) {}

    const Text& text() const { return text_ ? *text_ : Empty(); }
    operator const Text&() const { return text(); }

private:
    static const Text& Empty();

    std::shared_ptr<const Text> text_;
};

}  // namespace vantrel
