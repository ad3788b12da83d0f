/*
 * Draws a box's shadow from a cached image that is rebuilt when the box size or pixel ratio
 * changes. Strength and radius are fixed at construction, and position only matters when drawing,
 * so a moved box reuses the image.
 */
#include "ui/design/LiftShadow.h"

#include "ui/design/ControlPaint.h"
#include "ui/design/VT.h"

#include <QPainter>
#include <QPainterPath>

namespace vellumo {

void LiftShadow::paint(QPainter &painter, const QRectF &box, double devicePixelRatio)
{
    if (box.isEmpty())
        return;
    const QMargins room = VT::liftMargins(m_k);
    if (m_image.isNull() || m_box != box.size() ||
        !qFuzzyCompare(m_image.devicePixelRatio(), devicePixelRatio)) {
        const QSizeF size = box.size().grownBy(room);
        // A 100 by 40 box with margins of 10 needs 120 by 60 units, or 240 by 120 pixels at ratio
        // 2.
        m_image = QImage((size * devicePixelRatio).toSize(), QImage::Format_ARGB32_Premultiplied);
        m_image.setDevicePixelRatio(devicePixelRatio);
        m_image.fill(Qt::transparent);
        QPainter shadow(&m_image);
        shadow.setRenderHint(QPainter::Antialiasing);
        VT::paintLift(
            shadow, ControlPaint::roundedRect(QRectF(QPointF(room.left(), room.top()), box.size()), m_radius),
            m_k);
        m_box = box.size();
    }
    painter.drawImage(box.topLeft() - QPointF(room.left(), room.top()), m_image);
}

} // namespace vellumo
