/*
 * Stores chapter names as slices of one shared text. The Builder appends each name to a growing
 * text and records its offset and length, Build hands that text over, and lookups index the slices
 * by number minus firstNumber.
 */
#include "workflow/chapter_list.h"

#include <utility>

namespace vantrel {

void ChapterList::Builder::Append(std::string_view name) {
    const Text text(name);
    // The offset is the text's length before this append, so the slices lie end to end.
    slices_.push_back(
        {static_cast<std::uint32_t>(text_.length()), static_cast<std::uint32_t>(text.length())});
    text_ += text;
}

ChapterList ChapterList::Builder::Build() && {
    return ChapterList(SharedText(std::move(text_)), firstNumber_, std::move(slices_));
}

ChapterList::ChapterList(SharedText text, int firstNumber, std::vector<Slice> slices)
    : text_(std::move(text)), firstNumber_(firstNumber), slices_(std::move(slices)) {}

bool ChapterList::Holds(int number) const {
    // In 64 bits: numbers near either end of int would wrap in the subtraction.
    const std::int64_t index = std::int64_t{number} - firstNumber_;
    return index >= 0 && index < size();
}

std::string_view ChapterList::NameView(int number) const {
    if (!Holds(number)) return {};
    const Slice slice = slices_[static_cast<std::size_t>(std::int64_t{number} - firstNumber_)];
    return text_.text().view().substr(slice.offset, slice.length);
}

// Empty lists match whatever their first numbers; otherwise names are compared by content, not by
// where they lie.
bool operator==(const ChapterList& a, const ChapterList& b) {
    if (a.size() != b.size() || (!a.empty() && a.firstNumber_ != b.firstNumber_)) return false;
    for (int i = 0; i < a.size(); ++i) {
        const int number = a.firstNumber_ + i;
        if (a.NameView(number) != b.NameView(number)) return false;
    }
    return true;
}

}  // namespace vantrel
