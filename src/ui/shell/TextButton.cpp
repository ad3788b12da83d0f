/*
 * Draws a button that consists of its label alone and takes its size from the label's font. The
 * size policy is fixed, so a layout neither stretches nor squeezes it.
 */
#include "ui/shell/TextButton.h"

#include "ui/design/ControlPaint.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>

#include <cmath>

namespace vellumo {

TextButton::TextButton(const QString &label, const QColor &color, QWidget *parent)
    : TapButton(parent), m_color(color)
{
    setText(label);
    setAccessibleName(label);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

QSize TextButton::sizeHint() const
{
    // Rounding up keeps a fractional text width from being cut: 41.3 becomes 42, and with both
    // insets 66.
    const double width = QFontMetricsF(VT::font(VT::label)).horizontalAdvance(text());
    return QSize(int(std::ceil(width)) + 2 * kHorizontalInset,
                 int(std::ceil(VT::lineHeight(VT::label))) + 2 * kVerticalInset);
}

QSize TextButton::minimumSizeHint() const
{
    return sizeHint();
}

void TextButton::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    const QRectF box(rect());
    paintFeedback(painter, ControlPaint::roundedRect(box, VT::radiusSmall), m_color);
    if (!isEnabled())
        painter.setOpacity(ControlPaint::kDisabledOpacity);
    painter.setFont(VT::font(VT::label));
    painter.setPen(m_color);
    painter.drawText(box.adjusted(kHorizontalInset, 0, -kHorizontalInset, 0), Qt::AlignCenter, text());
    // The lowered opacity of a disabled button is meant for the label; it goes back to 1 before
    // the focus ring is drawn.
    painter.setOpacity(1);
    if (ControlPaint::showsFocusRing(this))
        ControlPaint::paintFocusRing(painter, box.adjusted(2, 2, -2, -2), VT::radiusSmall - 2);
}

} // namespace vellumo
