#pragma once

#include <QLabel>

namespace vantrel {

// A one-line label that shortens a text too long for it with "…" instead of cutting it off
// or growing its window; text() keeps the whole, and so does the tooltip of a shortened
// text. A detail, such as the words behind a failure, shows in the tooltip too.
class ElidedLabel : public QLabel {
    Q_OBJECT

public:
    explicit ElidedLabel(QWidget* parent = nullptr, Qt::TextElideMode mode = Qt::ElideRight);

    QSize minimumSizeHint() const override;

    void SetDetail(const QString& detail) { detail_ = detail; }
    const QString& detail() const { return detail_; }
    // What the tooltip says now: the whole text when it is shortened, then the detail.
    QString ToolTipText() const;

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    QString ShownText() const;

    Qt::TextElideMode mode_;
    QString detail_;
};

}  // namespace vantrel
