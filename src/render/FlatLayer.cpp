/*
 * Collects drawing in a flat scratch image and maps it through the outer painter's transform in
 * one resampling when the layer is destroyed. The constructor fixes the mapping from user units to
 * layer pixels, callers draw through the layer's own painter in their usual units, and the
 * destructor warps the result back with the inverse mapping. The outer painter must therefore
 * outlive the layer, and its transform and clip count as they stand at that moment.
 */
#include "render/FlatLayer.h"

#include "render/DeviceSpace.h"
#include "render/ImageFill.h"
#include "render/PainterStateGuard.h"
#include "render/ProjectiveWarp.h"
#include "render/ScratchImage.h"

#include <QImage>
#include <QRegion>

#include <cmath>

namespace vellumo {

namespace {

// The layer's pixels on the device when the warp may write straight into it:
// an ARGB32 premultiplied image painted source over, fully opaque, clipped to
// at most one rectangle. Empty otherwise.
QImage *directTarget(QPainter &painter, QRect &area)
{
    QPaintDevice *device = painter.device();
    if (device == nullptr || device->devType() != QInternal::Image || painter.opacity() != 1.0 ||
        painter.compositionMode() != QPainter::CompositionMode_SourceOver)
        return nullptr;
    auto *image = static_cast<QImage *>(device);
    if (image->format() != QImage::Format_ARGB32_Premultiplied || image->devicePixelRatio() != 1.0)
        return nullptr;
    area = image->rect();
    if (painter.hasClipping()) {
        // With the transform reset, the clip region comes back in image pixels; the guard then
        // restores the caller's transform.
        PainterStateGuard guard(painter);
        painter.resetTransform();
        const QRegion clip = painter.clipRegion();
        if (clip.rectCount() > 1)
            return nullptr;
        area &= clip.boundingRect();
    }
    return image;
}

} // namespace

FlatLayer::FlatLayer(QPainter &outer, const QRectF &bounds, QSizeF scale, QPointF anchor) : m_outer(outer)
{
    // The negated comparisons also catch NaN. No layer is made then, and the destructor draws
    // nothing.
    if (bounds.isEmpty() || !(scale.width() > 0) || !(scale.height() > 0))
        return;
    // One transparent pixel around the content, the anchor on a pixel corner.
    const double left = std::floor((bounds.left() - anchor.x()) * scale.width()) - 1;
    const double top = std::floor((bounds.top() - anchor.y()) * scale.height()) - 1;
    const double right = std::ceil((bounds.right() - anchor.x()) * scale.width()) + 1;
    const double bottom = std::ceil((bounds.bottom() - anchor.y()) * scale.height()) + 1;
    // Steps apply left to right. With anchor 0, scale 2 and a left bound of 10.3, left is 19 and
    // the bound lands at 1.6, inside the spare pixel; the anchor itself lands on a whole pixel.
    m_toLayer = QTransform::fromTranslate(-anchor.x(), -anchor.y()) *
                QTransform::fromScale(scale.width(), scale.height()) * QTransform::fromTranslate(-left, -top);
    m_layer = std::make_unique<ScratchImage>(QSize(int(right - left), int(bottom - top)),
                                             QImage::Format_ARGB32_Premultiplied);
    m_painter.begin(&m_layer->image());
    m_painter.setRenderHints(outer.renderHints());
    m_painter.setTransform(m_toLayer);
}

FlatLayer::~FlatLayer()
{
    if (!m_layer)
        return;
    // Painting must end before the image is read.
    m_painter.end();
    composite();
}

void FlatLayer::setOutline(const QRectF &rect, double radius)
{
    m_outlined = true;
    m_outline = m_toLayer.mapRect(rect);
    // The two scales may differ slightly, so the radius takes their mean.
    m_outlineRadius = radius * (m_toLayer.m11() + m_toLayer.m22()) / 2;
}

void FlatLayer::composite()
{
    const WarpOutline outline{m_outline, m_outlineRadius};
    drawWarped(m_outer, m_layer->image(), m_toLayer.inverted(), {}, m_outlined ? &outline : nullptr);
}

void drawWarped(QPainter &painter, const QImage &source, const QTransform &toUser, const QRectF &hole,
                const WarpOutline *outline)
{
    const QTransform toDevice = toUser * userToDevice(painter);
    const QRect reach = alignedDeviceRect(toDevice.mapRect(QRectF(QPointF(0, 0), QSizeF(source.size()))));
    QRect area;
    if (QImage *target = directTarget(painter, area)) {
        warpOver(source, toDevice, *target, area & reach, hole, outline);
        return;
    }
    const QRect shown = reach & deviceClipBounds(painter);
    if (shown.isEmpty())
        return;
    ScratchImage layer(shown.size(), QImage::Format_ARGB32_Premultiplied);
    // Shifts device pixels so that the top-left of the shown area becomes pixel (0, 0) of the
    // scratch image.
    warpOver(source, toDevice * QTransform::fromTranslate(-shown.x(), -shown.y()), layer.image(),
             layer.image().rect(), hole, outline);
    PainterStateGuard guard(painter);
    // Drawn pixel for pixel, so the painter's own clip, opacity and composition mode apply here.
    painter.setWorldTransform(deviceCompositingTransform(painter));
    painter.drawImage(shown.topLeft(), layer.image());
}

bool FlatLayer::suits(const QPainter &painter)
{
    return userToDevice(painter).type() == QTransform::TxProject;
}

QSizeF FlatLayer::deviceScale(const QPainter &painter, const QRectF &rect)
{
    // Avoids dividing by a zero width or height.
    if (rect.isEmpty())
        return {1, 1};
    const QSizeF drawn = drawnDeviceSize(painter, rect);
    return {drawn.width() / rect.width(), drawn.height() / rect.height()};
}

} // namespace vellumo
