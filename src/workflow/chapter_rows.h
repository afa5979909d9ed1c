#pragma once

#include <string_view>

#include "text/packed_texts.h"

namespace vantrel {

// The cells of the chapter list, two a row: the chapter's number as text and its name.
// Packed, since a long book has hundreds of thousands of rows, which the window keeps for
// as long as the book is listed.
class ChapterRows {
public:
    static constexpr int kColumns = 2;

    int size() const { return cells_.size() / kColumns; }
    bool empty() const { return cells_.empty(); }
    void reserve(int rows) { cells_.reserve(rows * kColumns); }

    // A row whose cells are empty.
    void AppendEmpty() {
        for (int column = 0; column < kColumns; ++column) cells_.AppendEmpty();
    }
    // Appends rows, whose own bytes go with them.
    void Append(ChapterRows&& rows) { cells_.Append(std::move(rows.cells_)); }

    // row and column must exist.
    void Set(int row, int column, std::string_view text) { cells_.Set(Index(row, column), text); }
    std::string_view Get(int row, int column) const { return cells_.Get(Index(row, column)); }

    // Whether the row and the column exist.
    bool Holds(int row, int column) const {
        return row >= 0 && row < size() && column >= 0 && column < kColumns;
    }

private:
    static int Index(int row, int column) { return row * kColumns + column; }

    PackedTexts cells_;
};

}  // namespace vantrel
