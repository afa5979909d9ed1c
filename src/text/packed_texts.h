#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace vantrel {

// A list of texts kept as one run of bytes and the place of each text in it: a long book
// has hundreds of thousands of chapter names, and a string of its own for every one would
// cost several times the text. A text that is written again takes new room; the lists are
// filled once and rarely written after.
class PackedTexts {
public:
    int size() const { return static_cast<int>(places_.size()); }
    bool empty() const { return places_.empty(); }
    void reserve(int count) { places_.reserve(static_cast<std::size_t>(count)); }

    // Appends an empty text, or text. A text that would take the bytes past 4 GiB is
    // stored empty.
    void AppendEmpty() { places_.emplace_back(); }
    void Append(std::string_view text);
    // Appends every text of others, whose bytes go with them.
    void Append(PackedTexts&& others);

    // index must exist. A write that would take the bytes past 4 GiB is dropped.
    void Set(int index, std::string_view text);
    std::string_view Get(int index) const;

    friend bool operator==(const PackedTexts& a, const PackedTexts& b);

private:
    struct Place {
        std::uint32_t offset = 0;
        std::uint32_t length = 0;
    };
    // Where text goes at the end of the bytes; nothing when it does not fit.
    bool Store(std::string_view text, Place& place);

    std::string bytes_;
    std::vector<Place> places_;
};

}  // namespace vantrel
