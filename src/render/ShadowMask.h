#pragma once

#include <QPointF>

class QColor;
class QPainter;
class QPainterPath;

namespace vellumo {

// Draws the soft shadow of `path` moved by `offset`: the shape filled with
// `color` (its alpha is the shadow's strength) and blurred with `sigma`, both
// in the painter's user units. The shape is rasterised as an 8-bit mask in
// device pixels through the painter's transform, perspective included, so
// the shadow turns and tilts with what casts it.
void drawShadowMask(QPainter &painter, const QPainterPath &path, double sigma, const QColor &color,
                    QPointF offset = {});

} // namespace vellumo
