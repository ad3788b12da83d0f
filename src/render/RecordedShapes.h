#pragma once

#include <QBrush>
#include <QList>
#include <QPainterPath>
#include <QPen>
#include <QRectF>
#include <QTransform>

class QPainter;

namespace vellumo {

// One filled or stroked outline as a painter drew it.
struct RecordedShape {
    QPainterPath path;    // in the painter's user units
    QPen pen;             // Qt::NoPen when the outline is only filled
    QBrush brush;         // Qt::NoBrush when it is only stroked
    QTransform transform; // from user units to the recording's units

    // What the shape covers in the recording's units, its stroke included.
    QRectF bounds() const;
    // Draws the shape moved by `offset` (the recording's units).
    void drawMoved(QPainter &painter, QPointF offset) const;
};

// Runs `draw` on a painter that records each shape it draws instead of
// drawing it, so that shapes can be placed again before they are drawn.
// Records paths, rectangles, ellipses, polygons and lines with their pen,
// brush and transform; images and text are not recorded. Clipping is not
// recorded either: a drawing that clips must be drawn as it is.
template <typename Draw> QList<RecordedShape> recordShapes(Draw &&draw);

namespace detail {
class ShapeRecorder;
ShapeRecorder *newShapeRecorder();
QPainter &recorderPainter(ShapeRecorder &recorder);
QList<RecordedShape> finishRecording(ShapeRecorder *recorder);
} // namespace detail

template <typename Draw> QList<RecordedShape> recordShapes(Draw &&draw)
{
    detail::ShapeRecorder *recorder = detail::newShapeRecorder();
    draw(detail::recorderPainter(*recorder));
    return detail::finishRecording(recorder);
}

} // namespace vellumo
