#include "app/chapter_list_view.h"

#include <QApplication>
#include <QHeaderView>
#include <QHelpEvent>
#include <QStyledItemDelegate>
#include <QToolTip>
#include <algorithm>
#include <limits>

namespace vantrel {

namespace {

constexpr int kNumberColumnWidth = 50;
constexpr int kRowPadding = 2;

class ChapterDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    // A tooltip for a cell with one of its own (a saved chapter's file), else only for a
    // cell whose text does not fit, with the whole text.
    bool helpEvent(QHelpEvent* event, QAbstractItemView* view, const QStyleOptionViewItem& option,
                   const QModelIndex& index) override {
        if (event->type() != QEvent::ToolTip) {
            return QStyledItemDelegate::helpEvent(event, view, option, index);
        }
        if (const QString own = index.data(Qt::ToolTipRole).toString(); !own.isEmpty()) {
            QToolTip::showText(event->globalPos(), own, view, option.rect);
            return true;
        }
        QStyleOptionViewItem cell = option;
        initStyleOption(&cell, index);
        if (sizeHint(cell, index).width() <= option.rect.width()) {
            QToolTip::hideText();
        } else {
            QToolTip::showText(event->globalPos(), cell.text, view, option.rect);
        }
        return true;
    }
};

}  // namespace

ChapterListView::ChapterListView(QWidget* parent) : QTableView(parent) {
    setModel(&chapters_);
    setItemDelegate(new ChapterDelegate(this));
    setShowGrid(false);
    setWordWrap(false);
    // The saved-chapter mark shares the narrow 序号 column with the number: small, it leaves
    // room for four digits.
    setIconSize(QSize(10, 10));
    setCornerButtonEnabled(false);
    // Tab leaves the list for the next control, as in any list.
    setTabKeyNavigation(false);
    // Contiguous only: the chapters picked are a range, as 下载 takes them.
    setSelectionMode(QAbstractItemView::ContiguousSelection);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSortingEnabled(false);
    setDragEnabled(false);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setTextElideMode(Qt::ElideRight);
    ConfigureHeader();
    ConfigureRows();
    ShowSelection(false);
    connect(selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &ChapterListView::PickRange);
}

void ChapterListView::ConfigureHeader() {
    QHeaderView& columns = *horizontalHeader();
    // Clickable like any list header, but no handler sorts or selects on a click.
    columns.setSectionsClickable(true);
    columns.setHighlightSections(false);
    columns.setSortIndicatorShown(false);
    columns.setSectionsMovable(false);
    columns.setSectionResizeMode(ChapterListModel::kNumberColumn, QHeaderView::Fixed);
    columns.setSectionResizeMode(ChapterListModel::kNameColumn, QHeaderView::Stretch);
    columns.setStretchLastSection(true);
    setColumnWidth(ChapterListModel::kNumberColumn, kNumberColumnWidth);
}

// Rows of one height, the text's and a little room, and no number of their own in front.
void ChapterListView::ConfigureRows() {
    QHeaderView& rows = *verticalHeader();
    rows.hide();
    rows.setSectionResizeMode(QHeaderView::Fixed);
    rows.setMinimumSectionSize(0);
    rows.setDefaultSectionSize(fontMetrics().height() + kRowPadding);
}

void ChapterListView::PickRange() {
    const QItemSelection picked = selectionModel()->selection();
    if (picked.isEmpty()) return;
    int top = std::numeric_limits<int>::max();
    int bottom = -1;
    for (const QItemSelectionRange& range : picked) {
        top = std::min(top, range.top());
        bottom = std::max(bottom, range.bottom());
    }
    const int first = NumberInRow(top);
    const int last = NumberInRow(bottom);
    if (first == 0 || last == 0 || last == std::numeric_limits<int>::max()) return;
    emit rangePicked(first, last + 1);
}

// The number the row shows in 序号; 0 when it shows none.
int ChapterListView::NumberInRow(int row) const {
    return chapters_.data(chapters_.index(row, ChapterListModel::kNumberColumn), Qt::DisplayRole)
        .toString()
        .toInt();
}

void ChapterListView::focusInEvent(QFocusEvent* event) {
    QTableView::focusInEvent(event);
    ShowSelection(true);
}

void ChapterListView::focusOutEvent(QFocusEvent* event) {
    QTableView::focusOutEvent(event);
    ShowSelection(false);
}

// Without the focus the selected rows take the list's own colours, so the selection is
// there but not seen.
void ChapterListView::ShowSelection(bool shown) {
    const QPalette standard = QApplication::palette(this);
    QPalette colours = palette();
    for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive}) {
        colours.setColor(group, QPalette::Highlight,
                         shown ? standard.color(group, QPalette::Highlight)
                               : colours.color(group, QPalette::Base));
        colours.setColor(group, QPalette::HighlightedText,
                         shown ? standard.color(group, QPalette::HighlightedText)
                               : colours.color(group, QPalette::Text));
    }
    setPalette(colours);
}

}  // namespace vantrel
