#pragma once

#include "models/Color.h"
#include "models/Enums.h"

#include <QList>

class QPainter;
class QRectF;

namespace vellumo {

// Draws a decoration's shapes, placed by a generator created from `seed`.
// Anchors are fractions of the rectangle; sizes also grow with `scale`,
// positions do not. An empty colour list draws nothing.
void paintDecor(QPainter &painter, const QRectF &rect, DecorKind kind, const QList<Color> &colors,
                qint64 seed, double scale);

} // namespace vellumo
