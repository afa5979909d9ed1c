/*
 * Chapter numbers from the book's record become rows one lower, and lookups of a row never marked
 * give an empty view.
 */
#include "app/saved_file_marks.h"

namespace vantrel {

SavedFileMarks::SavedFileMarks(const std::map<int, std::string>& filesByNumber, int rowCount) {
    for (const auto& [number, fileName] : filesByNumber) {
        // Chapter 1 goes to row 0; a number of 0 or one past rowCount has no row and is skipped.
        if (number < 1 || number > rowCount) continue;
        Mark(number - 1, fileName);
    }
}

void SavedFileMarks::Mark(int row, std::string_view fileName) {
    if (row < 0) return;
    while (fileNames_.size() <= row) fileNames_.AppendEmpty();
    fileNames_.Set(row, fileName);
}

std::string_view SavedFileMarks::FileName(int row) const {
    return row >= 0 && row < fileNames_.size() ? fileNames_.Get(row) : std::string_view();
}

}  // namespace vantrel
