#pragma once

#include "models/Color.h"
#include "models/Enums.h"

#include <QList>
#include <QRectF>

class QPainter;
class QPainterPath;

namespace vellumo {

// Draws a decoration's shapes, placed by a generator created from `seed`.
// Anchors are fractions of the rectangle; sizes also grow with `scale`,
// positions do not. An empty colour list draws nothing. Ornaments (see
// placesOrnaments) keep clear of `keepOut`: one that would meet an area moves
// along its path or to a nearby free place, or is left out; with no areas
// every shape is drawn where the generator puts it.
void paintDecor(QPainter &painter, const QRectF &rect, DecorKind kind, const QList<Color> &colors,
                qint64 seed, double scale, const QList<QRectF> &keepOut = {});

// The area each ornament that paintDecor draws with the same values covers,
// in the rectangle's coordinates; none for the kinds that draw large fields.
QList<QPainterPath> decorOrnaments(const QRectF &rect, DecorKind kind, const QList<Color> &colors,
                                   qint64 seed, double scale, const QList<QRectF> &keepOut = {});

} // namespace vellumo
