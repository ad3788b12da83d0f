#pragma once

#include <QRectF>

class QImage;
class QRect;
class QTransform;

namespace vellumo {

// A rounded rectangle in a warp's source pixel coordinates.
struct WarpOutline {
    QRectF rect;
    double radius = 0;
};

// Draws `source` onto `target` (ARGB32_Premultiplied) through the projective
// map `toTarget` (source pixel coordinates to target pixel coordinates, w
// positive over the source), source over, sampling bilinearly with 8-bit
// weights. `source` is ARGB32_Premultiplied, or Alpha8 drawn as black x alpha.
// Nothing is drawn beyond the centres of the source's outermost pixels, so a
// source whose border pixels are transparent comes out with an anti-aliased
// edge. Only target pixels inside `area` change, and none whose source point
// lies inside `hole` (source pixel coordinates; empty: none), a region drawn
// over opaquely afterwards. The target is written through its shared pixels
// (it is not detached), so it may be the device of an active QPainter.
//
// With an `outline` (ARGB32 sources only), the drawing is cut to it with an
// edge anti-aliased in target pixels: each pixel's coverage follows from its
// distance to the mapped edge, as the raster engine's own edges do, instead of
// from a second resampling of an edge anti-aliased in the source. The source
// should carry its content a few pixels past the outline.
void warpOver(const QImage &source, const QTransform &toTarget, QImage &target, const QRect &area,
              const QRectF &hole, const WarpOutline *outline = nullptr);

} // namespace vellumo
