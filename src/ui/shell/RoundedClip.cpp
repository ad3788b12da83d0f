/*
 * Clips a widget's picture to rounded top corners. The constructor works out once, for each corner
 * row, which pixels the curve touches and which it covers fully. touchedRegion() turns that table
 * into a mask for the content, and draw() uses it to lay the backdrop under the partly covered
 * pixels.
 */
#include "ui/shell/RoundedClip.h"

#include "render/PainterStateGuard.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

#include <algorithm>
#include <cmath>
#include <utility>

namespace vellumo {

namespace {

QPainterPath topRoundedRect(const QRectF &rect, double radius)
{
    QPainterPath path;
    path.moveTo(rect.left(), rect.bottom());
    path.lineTo(rect.left(), rect.top() + radius);
    path.arcTo(QRectF(rect.left(), rect.top(), 2 * radius, 2 * radius), 180, -90);
    path.lineTo(rect.right() - radius, rect.top());
    path.arcTo(QRectF(rect.right() - 2 * radius, rect.top(), 2 * radius, 2 * radius), 90, -90);
    path.lineTo(rect.right(), rect.bottom());
    path.closeSubpath();
    return path;
}

} // namespace

RoundedClip::RoundedClip(QObject *parent, int radius, std::function<QColor()> backdrop)
    : QGraphicsEffect(parent), m_radius(radius), m_backdrop(std::move(backdrop))
{
    // Tests a pixel corner against the circle centred at (radius, radius). A pixel is touched once
    // its inner lower corner is inside, and covered once its outer upper corner is. For radius 4,
    // row 0 gives touched 1 and covered 4, and row 1 gives 0 and 2.
    const auto within = [radius](double x, double y) { return std::hypot(radius - x, radius - y) < radius; };
    for (int y = 0; y < radius; ++y) {
        int touched = 0;
        while (touched < radius && !within(touched + 1, y + 1))
            ++touched;
        int covered = touched;
        while (covered < radius && !within(covered, y))
            ++covered;
        m_rows.push_back({touched, covered});
    }
}

QRegion RoundedClip::touchedRegion(QSize size) const
{
    const int radius = int(m_rows.size());
    // Starts with the full-width part below the corners and adds the corner rows. The max() calls
    // turn negative sizes into empty rectangles when the box is smaller than the corners.
    QRegion region(0, radius, size.width(), std::max(0, size.height() - radius));
    for (int y = 0; y < radius && y < size.height(); ++y)
        region += QRect(m_rows[y].touched, y, std::max(0, size.width() - 2 * m_rows[y].touched), 1);
    return region;
}

QRegion RoundedClip::edgeRegion(QSize size) const
{
    QRegion region;
    for (int y = 0; y < int(m_rows.size()) && y < size.height(); ++y) {
        const int run = m_rows[y].covered - m_rows[y].touched;
        region += QRect(m_rows[y].touched, y, run, 1);
        region += QRect(size.width() - m_rows[y].covered, y, run, 1);
    }
    return region;
}

void RoundedClip::draw(QPainter *painter)
{
    QPoint offset;
    const QPixmap picture = sourcePixmap(Qt::LogicalCoordinates, &offset, QGraphicsEffect::NoPad);
    const QSizeF size = picture.deviceIndependentSize();
    const PainterStateGuard guard(*painter);
    const QColor backdrop = m_backdrop();
    // Filled before the clip is set, because these pixels lie partly outside it and need the whole
    // backdrop colour for the content to blend with.
    for (const QRect &pixel : edgeRegion(size.toSize()))
        painter->fillRect(pixel.translated(offset), backdrop);
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setRenderHint(QPainter::SmoothPixmapTransform);
    painter->setClipPath(topRoundedRect(QRectF(offset, size), m_radius));
    painter->drawPixmap(offset, picture);
}

} // namespace vellumo
