#pragma once

#include <QPointF>
#include <QRect>

class QPainter;
class QTransform;

// Geometry of a painter's device, in device pixels. Layers and shadow masks
// are rasterised there, whatever transform (perspective included) the painter
// carries, and composited back with deviceCompositingTransform.
namespace vellumo {

// The painter's user units to the pixels it writes, the space that
// deviceCompositingTransform draws in: a widget's painter includes its place
// in the window, and a widget rendered into a picture of another pixel ratio
// the scale to it.
QTransform userToDevice(const QPainter &painter);

// The whole device the painter writes to.
QRect deviceBounds(const QPainter &painter);

// The device pixels the painter's clip can reach (all of them without a clip).
QRect deviceClipBounds(const QPainter &painter);

// A rectangle in the painter's user units mapped to the device pixels it covers.
QRect deviceRectOf(const QPainter &painter, const QRectF &userRect);

// The device pixels `rect` (device coordinates) touches; wild coordinates
// are cut to a range that cannot overflow.
QRect alignedDeviceRect(const QRectF &rect);

// The world transform that draws in device pixels (it undoes the view, the
// pixel ratio and a widget's place in its window).
QTransform deviceCompositingTransform(const QPainter &painter);

// How many device pixels one user unit spans around `at`: the square root of
// the transform's local area scale, so a blur radius follows the drawing.
double deviceScaleAt(const QTransform &transform, QPointF at);

// True when the painter's device keeps more than 8 bits a channel: what it
// draws is not yet quantised, and the layers opened on it keep that depth.
bool paintsDeep(const QPainter &painter);

} // namespace vellumo
