#pragma once

#include <QTableView>

#include "app/chapter_list_model.h"

namespace vantrel {

// The report list of chapters: a fixed header of two columns that sorts nothing, a
// contiguous run of rows selected at a time, nothing editable, and the selection drawn only
// while the list has the focus. 序号 keeps its width and 名称 takes the rest, so the list
// never scrolls sideways; a name too long for it is shortened and shows whole in a tooltip.
// A table without grid or row header rather than a tree: a tree keeps tens of bytes for
// every row, which for a book of 800,000 chapters is tens of megabytes.
class ChapterListView : public QTableView {
    Q_OBJECT

public:
    explicit ChapterListView(QWidget* parent = nullptr);

    ChapterListModel& chapters() { return chapters_; }

signals:
    // The user picked the chapters numbered first up to, not including, end.
    void rangePicked(int first, int end);

protected:
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    void ConfigureHeader();
    void ConfigureRows();
    void ShowSelection(bool shown);
    void PickRange();
    int NumberInRow(int row) const;

    ChapterListModel chapters_;
};

}  // namespace vantrel
