#include "app/chapter_list_model.h"

#include <iterator>
#include <limits>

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
    return parent.isValid() ? 0 : static_cast<int>(rows_.size());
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
        default:
            return QVariant();
    }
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
    if (row == std::numeric_limits<int>::max()) return -1;
    beginInsertRows(QModelIndex(), row, row);
    rows_.emplace_back();
    endInsertRows();
    return row;
}

void ChapterListModel::SetCell(int row, int column, const Text& text) {
    if (!HoldsCell(row, column)) return;
    rows_[row][column] = text;
    const QModelIndex cell = index(row, column);
    emit dataChanged(cell, cell, {Qt::DisplayRole});
}

Text ChapterListModel::Cell(int row, int column) const {
    return HoldsCell(row, column) ? rows_[row][column] : Text();
}

void ChapterListModel::Clear() {
    beginResetModel();
    rows_ = {};  // gives the memory back: the next book may be far shorter
    endResetModel();
}

void ChapterListModel::AppendRows(std::vector<Row> rows) {
    if (rows.empty()) return;
    const int first = rowCount();
    const auto room = static_cast<std::size_t>(std::numeric_limits<int>::max() - first);
    if (rows.size() > room) rows.resize(room);
    beginInsertRows(QModelIndex(), first, first + static_cast<int>(rows.size()) - 1);
    if (rows_.empty()) {
        rows_ = std::move(rows);
    } else {
        rows_.insert(rows_.end(), std::make_move_iterator(rows.begin()),
                     std::make_move_iterator(rows.end()));
    }
    endInsertRows();
}

bool ChapterListModel::HoldsCell(int row, int column) const {
    return row >= 0 && row < rowCount() && HoldsColumn(column);
}

}  // namespace vantrel
