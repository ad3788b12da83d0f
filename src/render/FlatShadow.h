#pragma once

#include <QColor>
#include <QPointF>

#include <span>

class QPainter;
class QPainterPath;
class QRectF;

namespace vellumo {

// One soft shadow of a shape: moved by `offset` and blurred with `sigma`
// (user units), black at `alpha` (0 to 1).
struct ShadowLayer {
    double sigma = 0;
    double alpha = 0;
    QPointF offset;
};

// Draws the shadows of `path` under the painter's perspective as one mask:
// each is blurred flat, in user units at a reduced scale, the layers are
// combined as if drawn one over the other, and the mask is mapped onto the
// device in one pass. Blurring before the perspective instead of after it
// changes the shadow by far less than a level. Device pixels whose user
// point lies inside `covered` are left alone: the caller draws over them
// opaquely next.
void drawFlatShadows(QPainter &painter, const QPainterPath &path, std::span<const ShadowLayer> layers,
                     const QRectF &covered);

} // namespace vellumo
