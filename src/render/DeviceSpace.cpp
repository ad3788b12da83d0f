#include "render/DeviceSpace.h"

#include <QImage>
#include <QPaintDevice>
#include <QPaintEngine>
#include <QPainter>
#include <QTransform>

#include <cmath>

namespace vellumo {

QTransform userToDevice(const QPainter &painter)
{
    // The painter's own mapping to the pixels it writes: world, view (a
    // widget drawn into a picture of another pixel ratio gets its scale
    // there), the device's pixel ratio and the widget's place in its window.
    return painter.deviceTransform();
}

QRect deviceBounds(const QPainter &painter)
{
    // The pixels are those of what the engine writes to: a widget's painter
    // writes to its window's buffer, or to the picture it is rendered into.
    const QPaintEngine *engine = painter.paintEngine();
    const QPaintDevice *device = engine && engine->paintDevice() ? engine->paintDevice() : painter.device();
    if (!device)
        return {};
    if (device->devType() == QInternal::Image)
        return QRect(QPoint(0, 0), static_cast<const QImage *>(device)->size());
    const double ratio = device->devicePixelRatio();
    return QRect(0, 0, int(std::ceil(device->width() * ratio)), int(std::ceil(device->height() * ratio)));
}

QRect deviceClipBounds(const QPainter &painter)
{
    const QRect bounds = deviceBounds(painter);
    if (!painter.hasClipping())
        return bounds;
    const QRectF clip = painter.clipBoundingRect();
    if (clip.isEmpty())
        return {};
    return deviceRectOf(painter, clip) & bounds;
}

QRect deviceRectOf(const QPainter &painter, const QRectF &userRect)
{
    return alignedDeviceRect(userToDevice(painter).mapRect(userRect));
}

QRect alignedDeviceRect(const QRectF &rect)
{
    // Far beyond any device, yet safe to round to int.
    constexpr double kLimit = 1 << 24;
    return (rect & QRectF(-kLimit, -kLimit, 2 * kLimit, 2 * kLimit)).toAlignedRect();
}

QTransform deviceCompositingTransform(const QPainter &painter)
{
    // The world transform under which the painter's remaining steps (view,
    // pixel ratio, place in the window) map a pixel onto itself.
    bool invertible = false;
    const QTransform fromDevice = painter.deviceTransform().inverted(&invertible);
    if (!invertible)
        return {};
    return fromDevice * painter.worldTransform();
}

double deviceScaleAt(const QTransform &t, QPointF at)
{
    const double x = at.x();
    const double y = at.y();
    const double w = t.m13() * x + t.m23() * y + t.m33();
    if (w == 0.0)
        return 1.0;
    const double mappedX = (t.m11() * x + t.m21() * y + t.m31()) / w;
    const double mappedY = (t.m12() * x + t.m22() * y + t.m32()) / w;
    // Jacobian of the projective map at `at`.
    const double dxdx = (t.m11() - mappedX * t.m13()) / w;
    const double dxdy = (t.m21() - mappedX * t.m23()) / w;
    const double dydx = (t.m12() - mappedY * t.m13()) / w;
    const double dydy = (t.m22() - mappedY * t.m23()) / w;
    return std::sqrt(std::abs(dxdx * dydy - dxdy * dydx));
}

bool paintsDeep(const QPainter &painter)
{
    constexpr int kEightBitsAChannel = 32;
    const QPaintDevice *device = painter.device();
    return device != nullptr && device->depth() > kEightBitsAChannel;
}

} // namespace vellumo
