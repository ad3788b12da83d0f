#pragma once

#include <QPointF>
#include <QRectF>

class QColor;
class QPainter;
class QPainterPath;

namespace vellumo {

// Draws the soft shadow of `path` moved by `offset`: the shape filled with
// `color` (its alpha is the shadow's strength) and blurred with `sigma`, both
// in the painter's user units. The shape is rasterised as an 8-bit mask in
// device pixels through the painter's transform, perspective included, so
// the shadow turns and tilts with what casts it. `covered` (user units) is a
// rectangle the caller paints over opaquely next; while the painter is
// upright, the shadow is not composited there.
void drawShadowMask(QPainter &painter, const QPainterPath &path, double sigma, const QColor &color,
                    QPointF offset = {}, const QRectF &covered = {});

} // namespace vellumo
