/*
 * Paints a square tile whose content shrinks to make room for a ring as the motion value goes from
 * 0 to 1. The caller's painter does not run on each frame: contentImage keeps its output in two
 * images, one per resting size, and paintEvent lays one of them down as a scaled brush. Replacing
 * or invalidating the content drops both images.
 */
#include "ui/design/SelectionRing.h"

#include "ui/design/ControlPaint.h"
#include "ui/design/StateMotion.h"
#include "ui/design/VT.h"

#include <QPainter>
#include <QPainterPath>

#include <cmath>

namespace vellumo {

SelectionRing::SelectionRing(bool selected, ContentPainter content, double cornerRadius, int edge,
                             QWidget *parent)
    : TapButton(parent, true), m_motion(new StateMotion(this, selected)), m_content(std::move(content)),
      m_radius(cornerRadius), m_edge(edge)
{
    // This already calls checkStateSet, so the motion must exist by now. It was built with the
    // same state, so a tile created selected starts at rest with its ring.
    setChecked(selected);
    setFixedSize(edge, edge);
}

void SelectionRing::setContent(ContentPainter content)
{
    m_content = std::move(content);
    invalidateContent();
}

void SelectionRing::invalidateContent()
{
    // A null image fails the cache test, so the next paint that needs this size runs the painter
    // again.
    m_cachedUnselected = {};
    m_cachedSelected = {};
    update();
}

void SelectionRing::checkStateSet()
{
    TapButton::checkStateSet();
    m_motion->setOn(isChecked());
}

QSize SelectionRing::sizeHint() const
{
    return QSize(m_edge, m_edge);
}

QRectF SelectionRing::contentRect() const
{
    const double inset = (kRingWidth + kRingGap) * m_motion->value();
    return QRectF(0, 0, m_edge, m_edge).adjusted(inset, inset, -inset, -inset);
}

QImage SelectionRing::contentImage(QSize size, double devicePixelRatio)
{
    // The slot is chosen by width alone: the full edge is the unselected drawing, anything
    // narrower the selected one. Asking for sizes in between would keep overwriting the selected
    // slot.
    QImage &cached = size.width() < m_edge ? m_cachedSelected : m_cachedUnselected;
    // The size is kept in device pixels, so moving to a screen with another pixel ratio misses the
    // cache and redraws. A 64-wide tile at ratio 1.5 takes a 96-pixel image.
    const QSize pixels = (QSizeF(size) * devicePixelRatio).toSize();
    if (cached.size() == pixels && !cached.isNull())
        return cached;
    cached = QImage(pixels, QImage::Format_ARGB32_Premultiplied);
    cached.fill(Qt::transparent);
    if (m_content) {
        QPainter painter(&cached);
        painter.scale(devicePixelRatio, devicePixelRatio);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        m_content(painter, QRectF(QPointF(0, 0), QSizeF(size)));
    }
    return cached;
}

void SelectionRing::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    const double t = m_motion->value();
    const QRectF tile(0, 0, m_edge, m_edge);
    const QRectF inner = contentRect();
    const QPainterPath clip = ControlPaint::roundedRect(inner, m_radius);

    if (!isEnabled())
        painter.setOpacity(ControlPaint::kDisabledOpacity);
    // At rest the content is drawn at its own size; while easing, the nearer
    // resting drawing is scaled to the moving inset.
    const int restingEdge = t >= 0.5 ? m_edge - 2 * int(kRingWidth + kRingGap) : m_edge;
    const QSize resting = m_motion->isRunning() ? QSize(restingEdge, restingEdge) : inner.size().toSize();
    const QImage content = contentImage(resting, devicePixelRatioF());
    QBrush brush(content);
    // The image width is in device pixels, so this factor also undoes the pixel ratio: a resting
    // 64-wide tile at ratio 2 gives 64 / 128 = 0.5. The lower limit of 1 avoids dividing by zero.
    const double scale = inner.width() / std::max(1, content.width());
    // Scaling comes first; in the other order the offset would be scaled too.
    brush.setTransform(QTransform::fromScale(scale, scale) * QTransform::fromTranslate(inner.x(), inner.y()));
    painter.fillPath(clip, brush);
    painter.setOpacity(1);
    paintFeedback(painter, clip, VT::textPrimary);

    if (t > 0) {
        // The ring thickens inwards while its outer edge stays on the tile's edge. At t = 1 with a
        // corner radius of 12, the outer radius is 15 and the stroke's centre line, 1 further in,
        // has radius 14.
        const double ring = kRingWidth * t;
        QColor color = VT::accent;
        color.setAlphaF(float(t));
        painter.setPen(QPen(color, ring));
        painter.setBrush(Qt::NoBrush);
        painter.drawPath(ControlPaint::roundedRect(tile.adjusted(ring / 2, ring / 2, -ring / 2, -ring / 2),
                                                   m_radius + kRingGap * t - ring / 2));
    }
    if (ControlPaint::showsFocusRing(this)) {
        // Once a ring shows, the focus ring moves one pixel inside it: an inset of 3 at t = 1.
        const double inset = t > 0 ? kRingWidth * t + 1 : 0;
        ControlPaint::paintFocusRing(painter, tile.adjusted(inset, inset, -inset, -inset),
                                     m_radius + kRingGap * t - inset);
    }
}

} // namespace vellumo
