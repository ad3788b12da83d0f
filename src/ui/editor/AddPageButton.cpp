/*
 * Draws the tile in layers from its own rectangle, from the fill through tap feedback, border and
 * plus to the focus ring, so each step relies on coming after those it must cover.
 */
#include "ui/editor/AddPageButton.h"

#include "ui/design/ControlPaint.h"
#include "ui/design/Icons.h"
#include "ui/design/VT.h"

#include <QPainter>
#include <QPainterPath>

namespace vellumo {

AddPageButton::AddPageButton(QWidget *parent) : TapButton(parent)
{
    setFixedSize(kSize);
    setToolTip(tr("Add page"));
    setAccessibleName(tr("Add page"));
}

void AddPageButton::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF box(rect());
    const QPainterPath shape = ControlPaint::roundedRect(box, VT::radiusSmall);
    painter.fillPath(shape, VT::raised);
    paintFeedback(painter, shape, VT::textSecondary);
    painter.setPen(QPen(VT::hairline, 1));
    painter.setBrush(Qt::NoBrush);
    // A pen 1 wide straddles its path. Moving the path in by 0.5 keeps the whole line inside the
    // tile, 39 x 55 within 40 x 56, and the radius shrinks by the same 0.5.
    painter.drawPath(ControlPaint::roundedRect(box.adjusted(0.5, 0.5, -0.5, -0.5), VT::radiusSmall - 0.5));
    Icons::paint(
        painter, QStringLiteral("add"), VT::textSecondary,
        QRectF(box.center() - QPointF(kIconSize / 2.0, kIconSize / 2.0), QSizeF(kIconSize, kIconSize)));
    if (ControlPaint::showsFocusRing(this))
        ControlPaint::paintFocusRing(painter, box.adjusted(2, 2, -2, -2), VT::radiusSmall - 2);
}

} // namespace vellumo
