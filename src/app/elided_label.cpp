/*
 * A plain-text label that paints its text shortened to the width it gets and shows the whole text
 * and any detail in a tooltip. It works the shortened text out again on each paint and each
 * tooltip request.
 */
#include "app/elided_label.h"

#include <QHelpEvent>
#include <QPainter>
#include <QStyle>
#include <QToolTip>

namespace vantrel {

ElidedLabel::ElidedLabel(QWidget* parent, Qt::TextElideMode mode) : QLabel(parent), mode_(mode) {
    setTextFormat(Qt::PlainText);
    // Ignored horizontally, together with the zero minimum width below, this lets layouts squeeze
    // the label to any width.
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
}

QSize ElidedLabel::minimumSizeHint() const { return {0, QLabel::minimumSizeHint().height()}; }

QString ElidedLabel::ToolTipText() const {
    QStringList lines;
    // The whole text is worth a tooltip only when the painted one is cut.
    if (ShownText() != text()) lines << text();
    if (!detail_.isEmpty()) lines << detail_;
    return lines.join(QLatin1Char('\n'));
}

// Worked out when asked for, since whether the text is shortened changes with its width.
bool ElidedLabel::event(QEvent* event) {
    if (event->type() != QEvent::ToolTip) return QLabel::event(event);
    const QString tip = ToolTipText();
    if (tip.isEmpty()) {
        QToolTip::hideText();
        event->ignore();
    } else {
        QToolTip::showText(static_cast<QHelpEvent*>(event)->globalPos(), tip, this);
    }
    return true;
}

void ElidedLabel::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    style()->drawItemText(&painter, contentsRect(),
                          QStyle::visualAlignment(layoutDirection(), alignment()), palette(),
                          isEnabled(), ShownText(), foregroundRole());
}

QString ElidedLabel::ShownText() const {
    return fontMetrics().elidedText(text(), mode_, contentsRect().width());
}

}  // namespace vantrel
