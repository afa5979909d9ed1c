/*
 * Gives every holder without a text one lasting empty Text to read.
 */
#include "text/shared_text.h"

namespace vantrel {

const Text& SharedText::Empty() {
    static const Text empty;
    return empty;
}

}  // namespace vantrel
