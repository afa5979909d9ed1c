/*
 * Stores chapter cells as offset and length pairs into one shared string, each 32-bit, so every
 * cell and the whole byte run stay under 4 GiB; writes that would pass that limit are dropped
 * without notice.
 */
#include "app/chapter_rows.h"

#include <limits>
#include <utility>

namespace vantrel {

namespace {

constexpr std::size_t kLargestSize = std::numeric_limits<std::uint32_t>::max();

}  // namespace

void ChapterRows::Append(ChapterRows&& rows) {
    if (empty()) {
        *this = std::move(rows);
        return;
    }
    if (bytes_.size() + rows.bytes_.size() > kLargestSize) return;
    const auto shift = static_cast<std::uint32_t>(bytes_.size());
    bytes_ += rows.bytes_;
    cells_.reserve(cells_.size() + rows.cells_.size());
    // row is a copy, so its offsets are moved past the bytes already held: with 100 bytes here, a
    // cell at offset 5 becomes 105.
    for (auto row : rows.cells_) {
        for (Cell& cell : row) cell.offset += shift;
        cells_.push_back(row);
    }
}

void ChapterRows::Set(int row, int column, std::string_view text) {
    if (bytes_.size() + text.size() > kLargestSize) return;
    cells_[row][column] = {static_cast<std::uint32_t>(bytes_.size()),
                           static_cast<std::uint32_t>(text.size())};
    bytes_ += text;
}

std::string_view ChapterRows::Get(int row, int column) const {
    const Cell cell = cells_[row][column];
    return std::string_view(bytes_).substr(cell.offset, cell.length);
}

}  // namespace vantrel
