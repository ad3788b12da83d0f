/*
 * Fills paths with image textures through a texture brush, so that the path's own anti-aliased
 * edge does the cutting. One fill stretches a cached texture over a rectangle in user units; the
 * other lays a texture on the device pixel for pixel. Both first cut the path to the part of the
 * texture inside its margin, because the brush would tile beyond it.
 */
#include "render/ImageFill.h"

#include "render/DeviceSpace.h"
#include "render/PainterStateGuard.h"
#include "render/ScaledImageCache.h"

#include <QBrush>
#include <QImage>
#include <QLineF>
#include <QPainter>
#include <QPainterPath>
#include <QRectF>

#include <algorithm>

namespace vellumo {

// Measures edge lengths rather than a bounding box, so a rotation leaves the size alone: 100 by 50
// turned by 90 degrees stays 100 by 50.
QSizeF drawnDeviceSize(const QPainter &painter, const QRectF &target)
{
    const QTransform &t = userToDevice(painter);
    const QPointF topLeft = t.map(target.topLeft());
    const QPointF topRight = t.map(target.topRight());
    const QPointF bottomLeft = t.map(target.bottomLeft());
    const QPointF bottomRight = t.map(target.bottomRight());
    return QSizeF(std::max(QLineF(topLeft, topRight).length(), QLineF(bottomLeft, bottomRight).length()),
                  std::max(QLineF(topLeft, bottomLeft).length(), QLineF(topRight, bottomRight).length()));
}

void fillImageInPath(QPainter &painter, const QPainterPath &path, const QImage &image, const QRectF &target)
{
    if (image.isNull() || path.isEmpty() || target.isEmpty())
        return;
    const QImage texture = ScaledImageCache::shared().texture(image, drawnDeviceSize(painter, target));
    const int margin = ScaledImageCache::kTextureMargin;

    // A texture brush repeats beyond its image; the fill must not.
    QPainterPath shape = path;
    // The path intersection is skipped when the path already lies within the target.
    if (!target.contains(path.boundingRect())) {
        QPainterPath bounds;
        bounds.addRect(target);
        shape = path.intersected(bounds);
    }

    QBrush brush(texture);
    // The scale follows from the texture, whose size may differ from the image's. The transform
    // applies from left to right: the margin moves out past the origin, the inner part is scaled
    // to the target's size and then moved to its corner. A texture 204 wide with a margin of 2
    // would be scaled by 0.5 for a target 100 wide.
    const double scaleX = target.width() / (texture.width() - 2 * margin);
    const double scaleY = target.height() / (texture.height() - 2 * margin);
    brush.setTransform(QTransform::fromTranslate(-margin, -margin) * QTransform::fromScale(scaleX, scaleY) *
                       QTransform::fromTranslate(target.x(), target.y()));
    PainterStateGuard guard(painter);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.fillPath(shape, brush);
}

void fillTextureAtDevicePixels(QPainter &painter, const QPainterPath &path, const QImage &texture,
                               QPoint topLeft, int margin)
{
    if (texture.isNull() || path.isEmpty())
        return;
    // Mapped to device pixels while the painter still has the user's transform, which is replaced
    // below.
    QPainterPath shape = userToDevice(painter).map(path);
    // With topLeft (10, 20), a margin of 2 and a texture of 104 by 54, this spans 100 by 50 pixels
    // from (12, 22).
    const QRectF inner(QPointF(topLeft + QPoint(margin, margin)),
                       QSizeF(texture.width() - 2 * margin, texture.height() - 2 * margin));
    if (!inner.contains(shape.boundingRect())) {
        QPainterPath bounds;
        bounds.addRect(inner);
        shape = shape.intersected(bounds);
    }
    QBrush brush(texture);
    // A shift by whole pixels and no scaling, so each texture pixel meets exactly one device
    // pixel.
    brush.setTransform(QTransform::fromTranslate(topLeft.x(), topLeft.y()));
    PainterStateGuard guard(painter);
    painter.setWorldTransform(deviceCompositingTransform(painter));
    painter.setRenderHint(QPainter::Antialiasing);
    painter.fillPath(shape, brush);
}

} // namespace vellumo
