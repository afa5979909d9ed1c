/*
 * Keeps every text in one byte string, each found by a 32-bit offset and length. Store appends the
 * bytes and hands back their place, which Append and Set record in places_. A merge shifts the
 * other list's places instead.
 */
#include "text/packed_texts.h"

#include <limits>
#include <utility>

namespace vantrel {

namespace {

constexpr std::size_t kLargestSize = std::numeric_limits<std::uint32_t>::max();

}  // namespace

bool PackedTexts::Store(std::string_view text, Place& place) {
    // Offsets and lengths are 32-bit, so the whole run must stay within that range. On refusal,
    // place is left untouched.
    if (bytes_.size() + text.size() > kLargestSize) return false;
    place = {static_cast<std::uint32_t>(bytes_.size()), static_cast<std::uint32_t>(text.size())};
    bytes_ += text;
    return true;
}

void PackedTexts::Append(std::string_view text) {
    Place place;
    // A refused Store leaves place at its zero default, so the entry reads as empty.
    Store(text, place);
    places_.push_back(place);
}

void PackedTexts::Append(PackedTexts&& others) {
    if (empty()) {
        *this = std::move(others);
        return;
    }
    // A merge that would overflow is dropped whole.
    if (bytes_.size() + others.bytes_.size() > kLargestSize) return;
    // The other list's offsets move by this list's length. For example, a text at {0, 2} placed
    // behind 3 bytes lands at {3, 2}.
    const auto shift = static_cast<std::uint32_t>(bytes_.size());
    bytes_ += others.bytes_;
    places_.reserve(places_.size() + others.places_.size());
    for (Place place : others.places_) {
        place.offset += shift;
        places_.push_back(place);
    }
}

void PackedTexts::Set(int index, std::string_view text) {
    Place place;
    if (Store(text, place)) places_[static_cast<std::size_t>(index)] = place;
}

std::string_view PackedTexts::Get(int index) const {
    const Place place = places_[static_cast<std::size_t>(index)];
    return std::string_view(bytes_).substr(place.offset, place.length);
}

bool operator==(const PackedTexts& a, const PackedTexts& b) {
    if (a.size() != b.size()) return false;
    for (int i = 0; i < a.size(); ++i) {
        if (a.Get(i) != b.Get(i)) return false;
    }
    return true;
}

}  // namespace vantrel
