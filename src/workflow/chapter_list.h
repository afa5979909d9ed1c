#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "text/shared_text.h"
#include "text/text.h"

namespace vantrel {

// The names of a run of a book's chapters, numbered on from firstNumber. A name is a slice
// of one text that all of them share: after a query that is the catalogue page itself, so
// that a book of 800,000 chapters costs eight bytes a chapter on top of the page it was
// read from, not a copy of every name.
class ChapterList {
public:
    // Where a name lies in the shared text, in bytes.
    struct Slice {
        std::uint32_t offset = 0;
        std::uint32_t length = 0;
    };

    // Gathers names one by one into a text of their own.
    class Builder {
    public:
        explicit Builder(int firstNumber) : firstNumber_(firstNumber) {}
        void reserve(int count) { slices_.reserve(static_cast<std::size_t>(count)); }
        void Append(std::string_view name);
        ChapterList Build() &&;

    private:
        int firstNumber_;
        Text text_;
        std::vector<Slice> slices_;
    };

    ChapterList() = default;
    // Names that lie in text; every slice must lie inside it.
    ChapterList(SharedText text, int firstNumber, std::vector<Slice> slices);

    int firstNumber() const { return firstNumber_; }
    int size() const { return static_cast<int>(slices_.size()); }
    bool empty() const { return slices_.empty(); }

    // Whether the list holds a name for the chapter numbered number.
    bool Holds(int number) const;
    // The chapter's name; the empty Text when the list holds none.
    Text Name(int number) const { return Text(NameView(number)); }
    std::string_view NameView(int number) const;

    friend bool operator==(const ChapterList& a, const ChapterList& b);

private:
    SharedText text_;
    int firstNumber_ = 1;
    std::vector<Slice> slices_;
};

}  // namespace vantrel
