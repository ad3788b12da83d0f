#include "render/PatternPainter.h"

#include "render/PainterStateGuard.h"
#include "render/SeededRandom.h"

#include <QLineF>
#include <QPainter>
#include <QPolygonF>
#include <QRectF>

#include <algorithm>
#include <cmath>
#include <numbers>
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

void paintGrid(QPainter &painter, const QRectF &rect, double cell)
{
    std::vector<QLineF> lines;
    for (double x = 0.0; x <= rect.width(); x += cell)
        lines.emplace_back(rect.left() + x, rect.top(), rect.left() + x, rect.bottom());
    for (double y = 0.0; y <= rect.height(); y += cell)
        lines.emplace_back(rect.left(), rect.top() + y, rect.right(), rect.top() + y);
    painter.drawLines(lines.data(), int(lines.size()));
}

void paintDiagonal(QPainter &painter, const QRectF &rect, double cell)
{
    const double w = rect.width();
    const double h = rect.height();
    std::vector<QLineF> lines;
    for (double b = -h; b < w + h; b += cell)
        lines.emplace_back(rect.left() + b, rect.top(), rect.left() + b + h, rect.top() + h);
    painter.drawLines(lines.data(), int(lines.size()));
}

void paintWaves(QPainter &painter, const QRectF &rect, double cell)
{
    const double step = cell / 8.0;
    const double amplitude = 0.45 * cell;
    for (double y0 = 0.0; y0 < rect.height() + cell; y0 += 1.4 * cell) {
        QPolygonF row;
        for (double x = 0.0; x <= rect.width(); x += step)
            row << QPointF(rect.left() + x,
                           rect.top() + y0 + amplitude * std::sin(std::numbers::pi * x / cell));
        painter.drawPolyline(row);
    }
}

void paintNoise(QPainter &painter, const QRectF &rect)
{
    const double w = rect.width();
    const double h = rect.height();
    const int count =
        int(std::clamp(std::floor(w * h / 2600.0), double(kMinNoiseSpecks), double(kMaxNoiseSpecks)));
    const double side = std::max(w / 700.0, 1.0);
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

void paintPattern(QPainter &painter, const QRectF &rect, Color ink, PatternKind kind, double scale)
{
    if (kind != PatternKind::noise && !(scale > 0.0 && std::isfinite(scale)))
        return;
    const double w = rect.width();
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
        paintGrid(painter, rect, cell);
        return;
    case PatternKind::diagonal:
        painter.setPen(linePen(ink, std::max(w / 900.0, 1.0)));
        paintDiagonal(painter, rect, cell);
        return;
    case PatternKind::waves:
        painter.setBrush(Qt::NoBrush);
        painter.setPen(linePen(ink, std::max(w / 600.0, 1.5)));
        paintWaves(painter, rect, cell);
        return;
    case PatternKind::noise:
        paintNoise(painter, rect);
        return;
    }
}

} // namespace vellumo
