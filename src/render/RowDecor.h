#pragma once

#include "models/Color.h"
#include "models/Enums.h"

#include <QList>
#include <QPointF>
#include <QRectF>

#include <optional>

class QPainter;

namespace vellumo {

// One decoration of a page, as it is laid across a row.
struct RowDecoration {
    DecorKind kind = DecorKind::blobs;
    QList<Color> colors;
    qint64 seed = 0;
    double scale = 1.0;
    // Fractions of the page's width and height.
    QPointF shift;
};

// How a decoration is laid across a row of pages standing side by side,
// with nothing between them (the gaps a store leaves are left out, as a
// panorama is cut).
struct RowPlacement {
    int count = 1;        // pages of the row
    double pageWidth = 0; // one page's width; sizes are fractions of it
    // The decoration each page of the row places on itself, by place; none
    // for a page that places none. Empty: every page places the one drawn.
    QList<std::optional<RowDecoration>> pages;
    // Boxes, in the row's units, that no shape may meet (such as every page's
    // caption lines); a shape that meets one is left out.
    QList<QRectF> keepClear;
};

// Draws a decoration as one piece across `row`, the rectangle of all the
// pages. Waves, ribbons (the arc) and bands run on from page to page as one
// shape, with no regard for a page's own seed. The other kinds are placed
// page by page, each page's shapes by its own decoration, and a shape that
// crosses a page's edge is drawn on both sides of it; every page of the row
// places the same shapes, so neighbours meet. A shape that would leave only
// a thin piece on one side of an edge is moved clear of the edge or far
// enough across it, or else left out, so that each page also stands alone.
void paintRowDecor(QPainter &painter, const QRectF &row, const RowDecoration &decoration,
                   const RowPlacement &placement);

// Whether a kind is placed page by page across a row (rather than run on
// as one shape).
bool isPlacedAcrossRow(DecorKind kind);

// The narrowest piece of a shape a page may show at its edge, of the page's
// width.
inline constexpr double kLeastEdgePiece = 0.05;

} // namespace vellumo
