/*
 * Captures painter output as a list of outlines, each with the pen, brush and transform in force,
 * and can measure such an outline or draw it again elsewhere. Creating a recorder starts a painter
 * on a paint device that has no pixels; the painter passes state changes and shapes to the
 * device's engine, which appends one entry per shape. Finishing ends that painter, hands back the
 * list and destroys the recorder, so a recorder must be finished exactly once and not used
 * afterwards.
 */
#include "render/RecordedShapes.h"

#include "render/PainterStateGuard.h"

#include <QPaintDevice>
#include <QPaintEngine>
#include <QPainter>
#include <QPainterPathStroker>

#include <memory>

namespace vellumo {

namespace {

// The recording's extent; large enough that nothing a page draws is culled.
constexpr int kRecordingSide = 1 << 24;

class RecordingEngine final : public QPaintEngine {
public:
    // Claiming every feature makes QPainter pass shapes on in user units instead of emulating what
    // an engine lacks; record() relies on this, as it stores the transform beside the path.
    RecordingEngine() : QPaintEngine(QPaintEngine::AllFeatures) {}

    bool begin(QPaintDevice *) override { return true; }
    bool end() override { return true; }
    Type type() const override { return QPaintEngine::User; }

    // Draw calls carry no state, so the last values are kept here for record(); only the parts
    // flagged dirty are taken over.
    void updateState(const QPaintEngineState &state) override
    {
        if (state.state() & DirtyPen)
            m_pen = state.pen();
        if (state.state() & DirtyBrush)
            m_brush = state.brush();
        if (state.state() & DirtyTransform)
            m_transform = state.transform();
    }

    void drawPath(const QPainterPath &path) override { record(path); }

    void drawPolygon(const QPointF *points, int count, PolygonDrawMode mode) override
    {
        QPainterPath path;
        path.setFillRule(mode == WindingMode ? Qt::WindingFill : Qt::OddEvenFill);
        path.addPolygon(QPolygonF(QList<QPointF>(points, points + count)));
        // Closing joins the last point to the first, so the outline's stroke has no gap there.
        if (mode != PolylineMode)
            path.closeSubpath();
        record(path, mode == PolylineMode);
    }

    void drawRects(const QRectF *rects, int count) override
    {
        for (int i = 0; i < count; ++i) {
            QPainterPath path;
            path.addRect(rects[i]);
            record(path);
        }
    }

    void drawEllipse(const QRectF &rect) override
    {
        QPainterPath path;
        path.addEllipse(rect);
        record(path);
    }

    void drawLines(const QLineF *lines, int count) override
    {
        for (int i = 0; i < count; ++i) {
            QPainterPath path(lines[i].p1());
            path.lineTo(lines[i].p2());
            record(path, true);
        }
    }

    // Images and text play no part in a decoration.
    void drawPixmap(const QRectF &, const QPixmap &, const QRectF &) override {}
    void drawTextItem(const QPointF &, const QTextItem &) override {}

    QList<RecordedShape> shapes;

private:
    // An open line or polyline drops the current brush, since filling its path would paint an area
    // the painter never filled.
    void record(const QPainterPath &path, bool open = false)
    {
        shapes.append({path, m_pen, open ? QBrush(Qt::NoBrush) : m_brush, m_transform});
    }

    QPen m_pen{Qt::NoPen};
    QBrush m_brush{Qt::NoBrush};
    QTransform m_transform;
};

} // namespace

namespace detail {

class ShapeRecorder final : public QPaintDevice {
public:
    ShapeRecorder() { m_painter.begin(this); }

    QPaintEngine *paintEngine() const override { return &m_engine; }
    QPainter &painter() { return m_painter; }

    QList<RecordedShape> finish()
    {
        m_painter.end();
        return m_engine.shapes;
    }

protected:
    int metric(PaintDeviceMetric metric) const override
    {
        switch (metric) {
        case PdmWidth:
        case PdmHeight:
            return kRecordingSide;
        case PdmWidthMM:
        case PdmHeightMM:
            // A quarter millimetre per unit roughly matches the 96 dpi below (25.4 / 96 is about
            // 0.26).
            return kRecordingSide / 4;
        case PdmNumColors:
            return 0x7FFFFFFF;
        case PdmDepth:
            return 32;
        case PdmDpiX:
        case PdmDpiY:
        case PdmPhysicalDpiX:
        case PdmPhysicalDpiY:
            return 96;
        case PdmDevicePixelRatio:
            return 1;
        case PdmDevicePixelRatioScaled:
            return int(devicePixelRatioFScale());
        }
        return 0;
    }

private:
    // Mutable because the const paintEngine() must return a writable engine. Declared before the
    // painter so that it outlives it.
    mutable RecordingEngine m_engine;
    QPainter m_painter;
};

ShapeRecorder *newShapeRecorder()
{
    return new ShapeRecorder;
}

QPainter &recorderPainter(ShapeRecorder &recorder)
{
    return recorder.painter();
}

QList<RecordedShape> finishRecording(ShapeRecorder *recorder)
{
    const std::unique_ptr<ShapeRecorder> owned(recorder);
    return owned->finish();
}

} // namespace detail

QRectF RecordedShape::bounds() const
{
    QPainterPath covered = path;
    if (pen.style() != Qt::NoPen) {
        // The stroke is widened before mapping, so the transform scales it too: a 10 x 10 square
        // at the origin with a pen 2 wide spans -1 to 11, and -3 to 33 under a scale of 3.
        QPainterPathStroker stroker(pen);
        covered = brush.style() == Qt::NoBrush ? stroker.createStroke(path)
                                               : stroker.createStroke(path).united(path);
    }
    return transform.map(covered).boundingRect();
}

void RecordedShape::drawMoved(QPainter &painter, QPointF offset) const
{
    PainterStateGuard guard(painter);
    painter.translate(offset);
    // Combined after the translation, this applies to points first, so the offset is not scaled:
    // with a scale of 2 and an offset of 5, x = 1 lands at 7, not 12.
    painter.setTransform(transform, true);
    painter.setPen(pen);
    painter.setBrush(brush);
    painter.drawPath(path);
}

} // namespace vellumo
