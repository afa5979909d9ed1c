#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace vantrel {

// The cells of the chapter list, two a row, kept as one run of bytes and the place of each
// cell in it: a long book has hundreds of thousands of rows, and a string of its own for
// every cell would cost several times the text. A cell that is written again takes new room;
// the list is filled once and rarely written after.
class ChapterRows {
public:
    static constexpr int kColumns = 2;

    int size() const { return static_cast<int>(cells_.size()); }
    bool empty() const { return cells_.empty(); }
    void reserve(int rows) { cells_.reserve(static_cast<std::size_t>(rows)); }

    // A row whose cells are empty.
    void AppendEmpty() { cells_.emplace_back(); }
    // Appends rows, whose own bytes go with them.
    void Append(ChapterRows&& rows);

    // row and column must exist. A write that would take the bytes past 4 GiB is dropped.
    void Set(int row, int column, std::string_view text);
    std::string_view Get(int row, int column) const;

private:
    struct Cell {
        std::uint32_t offset = 0;
        std::uint32_t length = 0;
    };

    std::string bytes_;
    std::vector<std::array<Cell, kColumns>> cells_;
};

}  // namespace vantrel
