#pragma once

#include <QAbstractTableModel>
#include <QIcon>
#include <string_view>

#include "app/saved_file_marks.h"
#include "text/text.h"
#include "workflow/chapter_rows.h"

namespace vantrel {

// The chapters of the book last queried: its running number and its name per row. Cells
// keep the GBK bytes they were given, so a name that is not valid GBK still comes back
// byte for byte; only the display converts. A chapter saved in the book's folder shows a
// check mark in 序号, whose text stays the number, and names its file in the cell's tooltip.
class ChapterListModel : public QAbstractTableModel {
    Q_OBJECT

public:
    enum Column { kNumberColumn, kNameColumn, kColumnCount };
    static_assert(kColumnCount == ChapterRows::kColumns);

    static bool HoldsColumn(int column) { return column >= 0 && column < kColumnCount; }

    using QAbstractTableModel::QAbstractTableModel;

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

    // Returns the new row's index, or -1 when no further row can be numbered.
    int AppendRow();
    // A row or column that does not exist is ignored, and reads as the empty Text.
    void SetCell(int row, int column, const Text& text);
    Text Cell(int row, int column) const;
    void Clear();

    // Appends the rows as one insertion, which keeps a list of many thousands of chapters
    // quick to fill; into an empty list they are moved, not copied.
    void AppendRows(ChapterRows rows);

    // The rows marked as saved, in place of every earlier mark; Clear removes them too.
    void SetSavedFiles(SavedFileMarks marks);
    // Marks one row as saved under fileName (UTF-8); a row that does not exist is ignored.
    void MarkSaved(int row, std::string_view fileName);
    // Empty when the row is not marked.
    std::string_view SavedFile(int row) const { return savedFiles_.FileName(row); }

private:
    bool HoldsCell(int row, int column) const;
    QVariant SavedMark(int row, int role) const;

    ChapterRows rows_;
    SavedFileMarks savedFiles_;
    mutable QIcon savedIcon_;  // the style's, taken when first drawn
};

}  // namespace vantrel
