#include "render/PatternPainter.h"

#include "render/CoverageRaster.h"
#include "render/DeviceSpace.h"
#include "render/PainterStateGuard.h"
#include "render/SeededRandom.h"

#include <QLineF>
#include <QPaintEngine>
#include <QPainter>
#include <QPolygonF>
#include <QRectF>

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <utility>
#include <vector>

namespace vellumo {

namespace {

// Noise is the same on every page, whatever the background's seed.
constexpr quint64 kNoiseSeed = 4242;
constexpr int kMinNoiseSpecks = 500;
constexpr int kMaxNoiseSpecks = 14000;

// A file may hold any scale. Below this one the marks would run into the
// hundreds of thousands; a scale that is not positive leaves no cell at all,
// so it draws the ground alone.
constexpr double kMinScale = 0.25;

// Line patterns are rasterised in bands of this many device rows.
constexpr int kBandRows = 64;

// Scratch memory for line patterns, kept per thread: export paints pages on
// worker threads.
thread_local CoverageRaster t_raster;

QPen linePen(Color ink, double width)
{
    QPen pen(ink.toQColor(), width);
    pen.setCapStyle(Qt::FlatCap);
    return pen;
}

void paintDots(QPainter &painter, const QRectF &rect, double cell)
{
    const double radius = 0.1 * cell;
    for (double y = cell / 2.0; y < rect.height(); y += cell)
        for (double x = cell / 2.0; x < rect.width(); x += cell)
            painter.drawEllipse(QPointF(rect.left() + x, rect.top() + y), radius, radius);
}

// Whether pattern marks can be drawn through CoverageRaster with the raster
// engine's look: on a raster device, antialiased, blended normally, under a
// transform that neither rotates nor shears.
bool canRasterise(QPainter &painter)
{
    const QPaintEngine *engine = painter.paintEngine();
    return engine && engine->type() == QPaintEngine::Raster &&
           userToDevice(painter).type() <= QTransform::TxScale &&
           painter.testRenderHint(QPainter::Antialiasing) &&
           painter.compositionMode() == QPainter::CompositionMode_SourceOver;
}

// The engine draws a pen thinner than a device pixel as a hairline.
bool isHairline(QPainter &painter, double penWidth)
{
    const QTransform &device = userToDevice(painter);
    return penWidth * std::max(std::abs(device.m11()), std::abs(device.m22())) <= 1.0;
}

// The rectangle a flat-capped line of `width` from `a` to `b` covers.
std::array<QPointF, 4> lineQuad(QPointF a, QPointF b, double width)
{
    const QPointF delta = b - a;
    const double scale = width / 2.0 / std::hypot(delta.x(), delta.y());
    const QPointF offset(delta.y() * scale, -delta.x() * scale);
    return {a + offset, b + offset, b - offset, a - offset};
}

// Fills the quads as one shape, in bands across `area` (user units): lines
// that never share a pixel look the same as when each is drawn on its own.
void fillQuads(QPainter &painter, const QRectF &area, const std::vector<std::array<QPointF, 4>> &quads,
               const QColor &ink)
{
    const QTransform device = userToDevice(painter);
    const QRect region = deviceRectOf(painter, area) & deviceClipBounds(painter);
    if (region.isEmpty())
        return;
    std::vector<std::array<QPointF, 4>> mapped;
    mapped.reserve(quads.size());
    for (const auto &quad : quads)
        mapped.push_back(
            {device.map(quad[0]), device.map(quad[1]), device.map(quad[2]), device.map(quad[3])});

    PainterStateGuard guard(painter);
    painter.setWorldTransform(deviceCompositingTransform(painter));
    const QRgb color = qPremultiply(ink.rgba());
    for (int top = region.top(); top <= region.bottom(); top += kBandRows) {
        t_raster.reset(
            QRect(region.left(), top, region.width(), std::min(kBandRows, region.bottom() + 1 - top)));
        for (const auto &quad : mapped)
            t_raster.addOutline(quad.data(), qsizetype(quad.size()));
        painter.drawImage(t_raster.bounds().topLeft(), t_raster.render(color));
    }
}

// Whether marks `spacing` apart along x, each `across` wide along x in one
// pixel row, never share a device pixel.
bool keepApart(QPainter &painter, double spacing, double across)
{
    const double sx = std::abs(userToDevice(painter).m11());
    return (spacing - across) * sx >= 1.5;
}

// A vertical line as the engine draws it: thinner than a device pixel, it
// becomes a hairline one pixel wide, its ink thinned by the share of that
// pixel the pen covers.
std::pair<double, QColor> uprightAsDrawn(QPainter &painter, const QPen &pen)
{
    const double width = pen.widthF();
    if (!isHairline(painter, width))
        return {width, pen.color()};
    const QTransform &device = userToDevice(painter);
    const double scale = std::max(std::abs(device.m11()), std::abs(device.m22()));
    QColor ink = pen.color();
    ink.setAlphaF(ink.alphaF() * std::floor(256.0 * width * scale) / 256.0);
    return {1.0 / std::abs(device.m11()), ink};
}

void paintGrid(QPainter &painter, const QRectF &rect, double cell, const QPen &pen)
{
    std::vector<QLineF> vertical;
    for (double x = 0.0; x <= rect.width(); x += cell)
        vertical.emplace_back(rect.left() + x, rect.top(), rect.left() + x, rect.bottom());
    std::vector<QLineF> horizontal;
    for (double y = 0.0; y <= rect.height(); y += cell)
        horizontal.emplace_back(rect.left(), rect.top() + y, rect.right(), rect.top() + y);

    // A vertical line spans every row of the page, which the raster engine
    // pays for row by row; the horizontal ones stay with the engine, drawn
    // after the vertical ones as before, so crossings take the ink twice.
    const auto [width, ink] = uprightAsDrawn(painter, pen);
    if (canRasterise(painter) && keepApart(painter, cell, width)) {
        std::vector<std::array<QPointF, 4>> quads;
        for (const QLineF &line : vertical)
            quads.push_back(lineQuad(line.p1(), line.p2(), width));
        fillQuads(painter, rect.adjusted(-width, 0.0, width, 0.0), quads, ink);
    } else {
        painter.drawLines(vertical.data(), int(vertical.size()));
    }
    painter.drawLines(horizontal.data(), int(horizontal.size()));
}

void paintDiagonal(QPainter &painter, const QRectF &rect, double cell, const QPen &pen)
{
    const double w = rect.width();
    const double h = rect.height();
    std::vector<QLineF> lines;
    for (double b = -h; b < w + h; b += cell)
        lines.emplace_back(rect.left() + b, rect.top(), rect.left() + b + h, rect.top() + h);

    const double width = pen.widthF();
    const QTransform &device = userToDevice(painter);
    // In one device row a 45-degree line spans its width times the square
    // root of two, plus what it drifts over the row.
    const double drift = std::abs(device.m22()) > 0.0 ? 1.0 / std::abs(device.m22()) : 0.0;
    // The engine's sloping hairlines are lighter than their exact coverage,
    // so hairlines stay with the engine.
    if (canRasterise(painter) && !isHairline(painter, width) &&
        keepApart(painter, cell, width * std::numbers::sqrt2 + drift)) {
        std::vector<std::array<QPointF, 4>> quads;
        for (const QLineF &line : lines)
            quads.push_back(lineQuad(line.p1(), line.p2(), width));
        fillQuads(painter, rect.adjusted(-h - width, -width, h + width, width), quads, pen.color());
        return;
    }
    painter.drawLines(lines.data(), int(lines.size()));
}

// The points of one wave row resting at `y`: x = 0, c/8, 2c/8, ... while
// x <= w, each raised by 0.45 c sin(pi x / c).
std::vector<QPointF> waveRow(const QRectF &rect, double cell, double y)
{
    const double step = cell / 8.0;
    const double amplitude = 0.45 * cell;
    // The last step lands on w exactly at the default scales; rounding must not drop it.
    const auto count = qsizetype(std::floor(rect.width() / step + 1e-9)) + 1;
    std::vector<QPointF> row;
    row.reserve(count);
    for (qsizetype j = 0; j < count; ++j)
        row.emplace_back(rect.left() + double(j) * step,
                         y + amplitude * std::sin(std::numbers::pi * double(j) / 8.0));
    return row;
}

// Every row is the first one moved down, so its outline is stroked once and
// each row is rasterised and blended on its own, as a separate stroke would be.
void paintWavesRasterised(QPainter &painter, const QRectF &rect, const std::vector<QPointF> &row,
                          const std::vector<double> &rests, const QPen &pen)
{
    std::vector<QPointF> outline;
    appendStrokeOutline(outline, row.data(), qsizetype(row.size()), pen.widthF());
    if (outline.empty())
        return;
    const QRectF rowBounds = QPolygonF(QList<QPointF>(outline.begin(), outline.end())).boundingRect();
    const QTransform device = userToDevice(painter);
    const QRect visible = deviceClipBounds(painter);
    const QRgb color = qPremultiply(pen.color().rgba());
    std::vector<QPointF> mapped(outline.size());

    PainterStateGuard guard(painter);
    painter.setWorldTransform(deviceCompositingTransform(painter));
    for (double rest : rests) {
        const double dy = rest - rect.top();
        const QRect bounds = alignedDeviceRect(device.mapRect(rowBounds.translated(0.0, dy))) & visible;
        if (bounds.isEmpty())
            continue;
        for (std::size_t i = 0; i < outline.size(); ++i)
            mapped[i] = device.map(QPointF(outline[i].x(), outline[i].y() + dy));
        t_raster.reset(bounds);
        t_raster.addOutline(mapped.data(), qsizetype(mapped.size()));
        painter.drawImage(bounds.topLeft(), t_raster.render(color));
    }
}

void paintWaves(QPainter &painter, const QRectF &rect, double cell, const QPen &pen)
{
    std::vector<double> rests;
    for (int k = 0; 1.4 * cell * k < rect.height() + cell; ++k)
        rests.push_back(rect.top() + 1.4 * cell * k);
    const std::vector<QPointF> first = waveRow(rect, cell, rect.top());
    // A hairline wave is quick for the engine, and lighter than exact
    // coverage where it slopes.
    if (canRasterise(painter) && !isHairline(painter, pen.widthF())) {
        paintWavesRasterised(painter, rect, first, rests, pen);
        return;
    }
    for (double rest : rests) {
        QPolygonF row(QList<QPointF>(first.begin(), first.end()));
        row.translate(0.0, rest - rect.top());
        painter.drawPolyline(row);
    }
}

void paintNoise(QPainter &painter, const QRectF &rect, double unit)
{
    const double w = rect.width();
    const double h = rect.height();
    const int count =
        int(std::clamp(std::floor(w * h / 2600.0), double(kMinNoiseSpecks), double(kMaxNoiseSpecks)));
    const double side = std::max(unit / 700.0, 1.0);
    SeededRandom random(kNoiseSeed);
    std::vector<QRectF> specks;
    specks.reserve(count);
    for (int i = 0; i < count; ++i) {
        const double x = random.next() * w;
        const double y = random.next() * h;
        specks.emplace_back(rect.left() + x, rect.top() + y, side, side);
    }
    painter.drawRects(specks.data(), count);
}

} // namespace

void paintPattern(QPainter &painter, const QRectF &rect, Color ink, PatternKind kind, double scale,
                  double unitWidth)
{
    if (kind != PatternKind::noise && !(scale > 0.0 && std::isfinite(scale)))
        return;
    const double w = unitWidth > 0.0 ? unitWidth : rect.width();
    const double cell = w / 26.0 * std::max(scale, kMinScale);

    PainterStateGuard guard(painter);
    painter.setPen(Qt::NoPen);
    painter.setBrush(ink.toQColor());
    switch (kind) {
    case PatternKind::dots:
        paintDots(painter, rect, cell);
        return;
    case PatternKind::grid:
        painter.setPen(linePen(ink, std::max(w / 900.0, 1.0)));
        paintGrid(painter, rect, cell, painter.pen());
        return;
    case PatternKind::diagonal:
        painter.setPen(linePen(ink, std::max(w / 900.0, 1.0)));
        paintDiagonal(painter, rect, cell, painter.pen());
        return;
    case PatternKind::waves:
        painter.setBrush(Qt::NoBrush);
        painter.setPen(linePen(ink, std::max(w / 600.0, 1.5)));
        paintWaves(painter, rect, cell, painter.pen());
        return;
    case PatternKind::noise:
        paintNoise(painter, rect, w);
        return;
    }
}

} // namespace vellumo
