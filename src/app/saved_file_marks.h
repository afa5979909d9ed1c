#pragma once

#include <map>
#include <string>
#include <string_view>

#include "text/packed_texts.h"

namespace vantrel {

// Which rows of the chapter list stand for a chapter saved in the book's folder, and the
// file (UTF-8) it is saved under. Packed by row, as the list's own cells are: a long book
// may have every one of its hundreds of thousands of chapters saved.
class SavedFileMarks {
public:
    SavedFileMarks() = default;
    // The saved chapters by number, as the book's record gives them, for a list of rowCount
    // rows in which row k - 1 holds chapter k; numbers outside the list are left out.
    SavedFileMarks(const std::map<int, std::string>& filesByNumber, int rowCount);

    // row must not be negative.
    void Mark(int row, std::string_view fileName);
    // Empty when the row is not marked.
    std::string_view FileName(int row) const;

private:
    PackedTexts fileNames_;  // by row, up to the last row marked
};

}  // namespace vantrel
