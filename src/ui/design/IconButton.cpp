/*
 * Paints one icon inside a rounded tap area of fixed size. The look is set at construction and
 * gives the size, the feedback shape and the ring's radius, so these stay in step.
 */
#include "ui/design/IconButton.h"

#include "ui/design/ControlPaint.h"
#include "ui/design/Icons.h"
#include "ui/design/VT.h"

#include <QPainter>
#include <QPainterPath>

namespace vellumo {

IconButton::IconButton(const QString &iconName, const Look &look, QWidget *parent)
    : TapButton(parent), m_iconName(iconName), m_look(look)
{
    // During construction this virtual call reaches IconButton's own sizeHint, not a subclass's
    // override.
    setFixedSize(sizeHint());
}

QSize IconButton::sizeHint() const
{
    // The default look gives 20 + 2 * 4 = 28 a side.
    const int side = m_look.iconSize + 2 * m_look.padding;
    return QSize(side, side);
}

void IconButton::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF box(rect());
    const QPainterPath shape = ControlPaint::roundedRect(box, m_look.radius);
    paintFeedback(painter, shape, VT::textPrimary);
    if (!isEnabled())
        painter.setOpacity(ControlPaint::kDisabledOpacity);
    const int padding = m_look.padding;
    Icons::paint(painter, m_iconName, m_look.color, box.adjusted(padding, padding, -padding, -padding));
    if (ControlPaint::showsFocusRing(this))
        ControlPaint::paintFocusRing(painter, box, m_look.radius);
}

} // namespace vellumo
