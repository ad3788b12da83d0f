#pragma once

#include "models/Color.h"
#include "models/Enums.h"

#include <QList>
#include <QRectF>

class QPainter;

namespace vellumo {

// How a decoration is laid across a row of pages standing side by side,
// with nothing between them (the gaps a store leaves are left out, as a
// panorama is cut).
struct RowPlacement {
    int count = 1;        // pages of the row
    double pageWidth = 0; // one page's width; sizes are fractions of it
    // Boxes, in the row's units, that no shape may meet (such as every page's
    // caption lines); a shape that meets one is left out.
    QList<QRectF> keepClear;
};

// Draws a decoration as one piece across `row`, the rectangle of all the
// pages. Waves, ribbons (the arc) and bands run on from page to page as one
// shape; the other kinds are placed page by page, page j of the row as a
// page with seed j, and a shape that crosses a page's edge is drawn on both
// sides of it. The row depends on nothing but the kind, colours and scale,
// so every page that continues the same decoration shows the same row. A
// shape that would leave only a thin piece on one side of an edge is moved
// clear of the edge or far enough across it, or else left out, so that each
// page also stands alone.
void paintRowDecor(QPainter &painter, const QRectF &row, DecorKind kind, const QList<Color> &colors,
                   double scale, const RowPlacement &placement);

// The narrowest piece of a shape a page may show at its edge, of the page's
// width.
inline constexpr double kLeastEdgePiece = 0.05;

} // namespace vellumo
