#pragma once

#include "models/Enums.h"

#include <QList>
#include <QPainterPath>
#include <QPointF>
#include <QRectF>

#include <optional>

namespace vellumo {

// How far a decoration's ornaments keep from a caption line, as a fraction of
// the line's height (its type size times its line height) on every side.
inline constexpr double kOrnamentClearance = 0.15;

// The areas a decoration's ornaments keep clear of: each caption line box
// grown by kOrnamentClearance of its height on every side.
QList<QRectF> ornamentKeepOut(const QList<QRectF> &lineBoxes);

// Whether `kind` draws separate shapes near the words (sparkles, bursts,
// rings, blobs, arcs, dots), which keep clear of the caption's lines. Waves,
// bands, glows and leaves are large fields the caption sits on, as it sits on
// a gradient, and stay where they are.
bool placesOrnaments(DecorKind kind);

// The area a stroke of `path` covers, drawn with a pen `width` wide and
// `cap` ends.
QPainterPath strokedArea(const QPainterPath &path, double width, Qt::PenCapStyle cap);

// Where a decoration's ornaments may go: clear of every keep-out area, and
// (for a shape that was moved) of the shapes placed before it. Rectangles
// and shapes are in the decoration's own coordinates.
class OrnamentField final {
public:
    explicit OrnamentField(QList<QRectF> keepOut);

    bool isOpen() const { return m_keepOut.isEmpty(); }
    // Whether `area` meets no keep-out area.
    bool clear(const QPainterPath &area) const;
    // Whether `area` also keeps `spacing` from every shape placed so far (by
    // their bounding boxes; with no spacing, by the shapes themselves).
    bool clearOfPlaced(const QPainterPath &area, double spacing = 0) const;
    // Records a shape as placed.
    void place(const QPainterPath &area) { m_placed.append(area); }
    const QList<QPainterPath> &placed() const { return m_placed; }

    // The nearest of the offsets `step`, 2 `step`, ... along `directions`
    // (unit vectors, tried in order at each distance) that moves `area`
    // clear of the keep-out areas and `spacing` from the shapes placed before
    // it while its centre `centre` stays inside `allowed`; none when no
    // offset does.
    std::optional<QPointF> nearestFreeOffset(const QPainterPath &area, QPointF centre, const QRectF &allowed,
                                             const QList<QPointF> &directions, double step,
                                             double spacing = 0) const;

private:
    QList<QRectF> m_keepOut;
    QList<QPainterPath> m_placed;
};

} // namespace vellumo
