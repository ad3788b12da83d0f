#pragma once

#include "models/Color.h"

#include <QList>
#include <QPointF>

class QPainter;

namespace vellumo {

// One soft blob of a mesh: `color` at alpha 0.85 at the centre (its own
// alpha is replaced), fading linearly to nothing at `radius`.
struct MeshBlob {
    QPointF centre;
    double radius = 0;
    Color color;
};

// Draws the blobs into `layer`, an empty layer's painter, over every pixel of
// its device. Where blobs overlap, their colours mix in proportion to their
// strengths and their coverages combine as layers of paint do, so the sum
// never runs past the brightest blob colour: light blobs that meet stay
// their own colour instead of adding up to a flat white.
void drawMeshBlobs(QPainter &layer, const QList<MeshBlob> &blobs);

} // namespace vellumo
