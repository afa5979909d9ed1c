/*
 * Presents ChapterRows as a flat two-column Qt table: the 序号 and 名称 text comes from the stored
 * bytes through TextToQString, while the marks in SavedFileMarks add an icon and a tooltip to 序号
 * only. Every change goes through the matching begin/end or dataChanged call, so attached views
 * stay in step. Rows and columns out of range are ignored rather than touched.
 */
#include "app/chapter_list_model.h"

#include <QApplication>
#include <QStyle>
#include <limits>
#include <utility>

#include "app/qt_text.h"

namespace vantrel {

namespace {

QVariant ColumnTitle(int column) {
    return column == ChapterListModel::kNumberColumn ? QStringLiteral("序号")
                                                     : QStringLiteral("名称");
}

QVariant ColumnAlignment(int column) {
    const Qt::Alignment alignment = column == ChapterListModel::kNumberColumn
                                        ? Qt::AlignLeft | Qt::AlignVCenter
                                        : Qt::AlignCenter;
    return QVariant::fromValue(alignment);
}

}  // namespace

int ChapterListModel::rowCount(const QModelIndex& parent) const {
    // A flat table: only the invisible root has rows, so a view never finds children under a cell.
    return parent.isValid() ? 0 : rows_.size();
}

int ChapterListModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : kColumnCount;
}

QVariant ChapterListModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid()) return QVariant();
    switch (role) {
        case Qt::DisplayRole:
            return TextToQString(Cell(index.row(), index.column()));
        case Qt::TextAlignmentRole:
            return ColumnAlignment(index.column());
        case Qt::DecorationRole:
        case Qt::ToolTipRole:
            // Only 序号 carries the saved mark, as an icon or a tooltip depending on the role asked
            // for.
            return index.column() == kNumberColumn ? SavedMark(index.row(), role) : QVariant();
        default:
            return QVariant();
    }
}

QVariant ChapterListModel::SavedMark(int row, int role) const {
    const std::string_view fileName = SavedFile(row);
    if (fileName.empty()) return QVariant();
    if (role == Qt::ToolTipRole) {
        return QStringLiteral("已保存：") +
               QString::fromUtf8(fileName.data(), static_cast<qsizetype>(fileName.size()));
    }
    // Taken from the style on first use and kept in the mutable member, so the const data call can
    // fill it.
    if (savedIcon_.isNull()) {
        savedIcon_ = QApplication::style()->standardIcon(QStyle::SP_DialogApplyButton);
    }
    return savedIcon_;
}

QVariant ChapterListModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal) return QVariant();
    switch (role) {
        case Qt::DisplayRole:
            return ColumnTitle(section);
        case Qt::TextAlignmentRole:
            return ColumnAlignment(section);
        default:
            return QVariant();
    }
}

Qt::ItemFlags ChapterListModel::flags(const QModelIndex& index) const {
    return index.isValid() ? Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemNeverHasChildren
                           : Qt::NoItemFlags;
}

int ChapterListModel::AppendRow() {
    const int row = rowCount();
    // The count is an int: with it already at INT_MAX, one more row would overflow it.
    if (row == std::numeric_limits<int>::max()) return -1;
    beginInsertRows(QModelIndex(), row, row);
    rows_.AppendEmpty();
    endInsertRows();
    return row;
}

void ChapterListModel::SetCell(int row, int column, const Text& text) {
    // Checked here because ChapterRows::Set indexes without bounds checks.
    if (!HoldsCell(row, column)) return;
    rows_.Set(row, column, text.view());
    const QModelIndex cell = index(row, column);
    emit dataChanged(cell, cell, {Qt::DisplayRole});
}

Text ChapterListModel::Cell(int row, int column) const {
    return HoldsCell(row, column) ? Text(rows_.Get(row, column)) : Text();
}

void ChapterListModel::Clear() {
    beginResetModel();
    rows_ = {};  // gives the memory back: the next book may be far shorter
    savedFiles_ = {};
    endResetModel();
}

void ChapterListModel::AppendRows(ChapterRows rows) {
    // The second test keeps rowCount() + rows.size() within int, e.g. with 10 rows the batch may
    // hold at most INT_MAX - 10; an empty batch would give a last row before the first.
    if (rows.empty() || rows.size() > std::numeric_limits<int>::max() - rowCount()) return;
    beginInsertRows(QModelIndex(), rowCount(), rowCount() + rows.size() - 1);
    rows_.Append(std::move(rows));
    endInsertRows();
}

void ChapterListModel::SetSavedFiles(SavedFileMarks marks) {
    // Replaces all marks before telling the views, so the repaint reads the new ones.
    savedFiles_ = std::move(marks);
    // With no rows, index(-1, ...) would be invalid, so nothing is announced.
    if (rowCount() == 0) return;
    emit dataChanged(index(0, kNumberColumn), index(rowCount() - 1, kNumberColumn),
                     {Qt::DecorationRole, Qt::ToolTipRole});
}

void ChapterListModel::MarkSaved(int row, std::string_view fileName) {
    if (!HoldsCell(row, kNumberColumn)) return;
    savedFiles_.Mark(row, fileName);
    const QModelIndex cell = index(row, kNumberColumn);
    emit dataChanged(cell, cell, {Qt::DecorationRole, Qt::ToolTipRole});
}

bool ChapterListModel::HoldsCell(int row, int column) const {
    return row >= 0 && row < rowCount() && HoldsColumn(column);
}

}  // namespace vantrel
