#include "render/RowDecor.h"

#include "render/DecorPainter.h"
#include "render/PainterStateGuard.h"
#include "render/RecordedShapes.h"

#include <QPainter>
#include <QPainterPath>
#include <QTransform>

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>
#include <optional>

namespace vellumo {

namespace {

QColor pick(const QList<Color> &colors, qsizetype i)
{
    const qsizetype n = colors.size();
    return colors[((i % n) + n) % n].toQColor();
}

// A curve across the row that meets every page edge level, alternately at
// `high` and `low` (fractions of the height), and swings between them
// within each page: one S per page, smooth where pages meet.
QPainterPath rowCurve(const QRectF &row, const RowPlacement &placement, double high, double low)
{
    const double w = placement.pageWidth;
    const auto level = [&](int edge) { return row.top() + (edge % 2 == 0 ? high : low) * row.height(); };
    // It starts and ends a page past the row, so neither end shows.
    QPainterPath curve(QPointF(row.left() - w, level(0)));
    curve.lineTo(row.left(), level(0));
    for (int page = 0; page < placement.count; ++page) {
        const double left = row.left() + page * w;
        curve.cubicTo(QPointF(left + w / 3.0, level(page)), QPointF(left + 2.0 * w / 3.0, level(page + 1)),
                      QPointF(left + w, level(page + 1)));
    }
    curve.lineTo(row.left() + placement.count * w + w, level(placement.count));
    return curve;
}

// The wave meets page edges between the heights where the page's own wave
// starts and ends; its swing grows with the scale.
constexpr double kWaveMiddle = 0.54;
constexpr double kWaveSwing = 0.08;

void paintRowWave(QPainter &painter, const QRectF &row, const QColor &color, double s,
                  const RowPlacement &placement)
{
    QPainterPath wave = rowCurve(row, placement, kWaveMiddle + kWaveSwing * s, kWaveMiddle - kWaveSwing * s);
    const double far = row.right() + placement.pageWidth;
    wave.lineTo(far, row.bottom() + row.height());
    wave.lineTo(row.left() - placement.pageWidth, row.bottom() + row.height());
    wave.closeSubpath();
    painter.fillPath(wave, color);
}

// The ribbon: the arc's thick stroke, run on through the low part of every
// page where the page's own arc sweeps.
constexpr double kRibbonMiddle = 0.76;
constexpr double kRibbonSwing = 0.12;
constexpr double kRibbonWidth = 0.2; // of the page width, as the arc's stroke

void paintRowRibbon(QPainter &painter, const QRectF &row, const QColor &color, double s,
                    const RowPlacement &placement)
{
    const QPainterPath ribbon =
        rowCurve(row, placement, kRibbonMiddle - kRibbonSwing, kRibbonMiddle + kRibbonSwing);
    QPen pen(color, kRibbonWidth * placement.pageWidth * s);
    pen.setCapStyle(Qt::FlatCap);
    painter.strokePath(ribbon, pen);
}

// Bands: the page's tilted stripes, repeated at their pitch, so that they
// cross the whole row; the middle stripe of the first page passes through
// its centre as on the page.
constexpr double kBandTilt = -0.42;     // radians, as the page's bands
constexpr double kBandThickness = 0.17; // of the height
constexpr double kBandPitch = 2.1;      // of a band's thickness
constexpr int kBandColours = 3;

void paintRowBands(QPainter &painter, const QRectF &row, const QList<Color> &colors, double s,
                   const RowPlacement &placement)
{
    const double b = kBandThickness * row.height() * s;
    if (!(b > 0.0))
        return;
    PainterStateGuard guard(painter);
    painter.setClipRect(row, Qt::IntersectClip);
    painter.translate(row.left() + placement.pageWidth / 2.0, row.center().y());
    painter.rotate(kBandTilt * 180.0 / std::numbers::pi);
    // The row in the turned frame, to know which stripes cross it.
    QTransform toTurned;
    toTurned.rotate(-kBandTilt * 180.0 / std::numbers::pi);
    toTurned.translate(-(row.left() + placement.pageWidth / 2.0), -row.center().y());
    const QRectF span = toTurned.mapRect(row);
    const double pitch = kBandPitch * b;
    const int first = int(std::floor((span.top() - b) / pitch)) - 1;
    const int last = int(std::ceil(span.bottom() / pitch)) + 1;
    for (int k = first; k <= last; ++k) {
        const double top = k * pitch - b / 2.0;
        painter.fillRect(QRectF(span.left(), top, span.width(), b), pick(colors, k + kBandColours / 2));
    }
}

struct EdgeCheck {
    const QRectF &row;
    const RowPlacement &placement;

    double edge(int k) const { return row.left() + k * placement.pageWidth; }
    double least() const { return kLeastEdgePiece * placement.pageWidth; }

    // Whether a shape covering `box` leaves a thin piece on a side of a page
    // edge where a page shows it.
    bool leavesSliver(const QRectF &box) const
    {
        for (int k = 0; k <= placement.count; ++k) {
            const double x = edge(k);
            if (!(box.left() < x && box.right() > x))
                continue;
            if ((k > 0 && x - box.left() < least()) || (k < placement.count && box.right() - x < least()))
                return true;
        }
        return false;
    }

    // The smallest move along the row that leaves no thin piece at any edge.
    std::optional<double> mend(const QRectF &box) const
    {
        const double hair = least() / 10.0;
        std::optional<double> best;
        const auto consider = [&](double dx) {
            if (!leavesSliver(box.translated(dx, 0)) && (!best || std::abs(dx) < std::abs(*best)))
                best = dx;
        };
        for (int k = 0; k <= placement.count; ++k) {
            const double x = edge(k);
            if (!(box.left() < x && box.right() > x))
                continue;
            const double leftPiece = x - box.left();
            const double rightPiece = box.right() - x;
            consider(leftPiece + hair);              // clear of the edge, to its right
            consider(-(rightPiece + hair));          // clear of the edge, to its left
            consider(-(least() - leftPiece) - hair); // a wider piece on the left
            consider(least() - rightPiece + hair);   // a wider piece on the right
        }
        return best;
    }
};

void paintPlacedShapes(QPainter &painter, const QRectF &row, const RowDecoration &decoration,
                       const RowPlacement &placement)
{
    const double w = placement.pageWidth;
    const EdgeCheck check{row, placement};
    for (int page = 0; page < placement.count; ++page) {
        const std::optional<RowDecoration> placed =
            placement.pages.isEmpty() ? std::optional(decoration) : placement.pages.value(page);
        if (!placed || placed->colors.isEmpty() || !isPlacedAcrossRow(placed->kind))
            continue;
        const QRectF rect = QRectF(row.left() + page * w, row.top(), w, row.height())
                                .translated(placed->shift.x() * w, placed->shift.y() * row.height());
        const QList<RecordedShape> shapes = recordShapes([&](QPainter &recorder) {
            paintDecor(recorder, rect, placed->kind, placed->colors, placed->seed, placed->scale);
        });
        for (const RecordedShape &shape : shapes) {
            const QRectF box = shape.bounds();
            if (!box.intersects(row))
                continue;
            double dx = 0.0;
            if (check.leavesSliver(box)) {
                const std::optional<double> moved = check.mend(box);
                if (!moved)
                    continue;
                dx = *moved;
            }
            const QRectF at = box.translated(dx, 0.0);
            if (std::any_of(placement.keepClear.cbegin(), placement.keepClear.cend(),
                            [&](const QRectF &clear) { return clear.intersects(at); }))
                continue;
            shape.drawMoved(painter, QPointF(dx, 0.0));
        }
    }
}

} // namespace

bool isPlacedAcrossRow(DecorKind kind)
{
    return kind != DecorKind::wave && kind != DecorKind::arc && kind != DecorKind::bands;
}

void paintRowDecor(QPainter &painter, const QRectF &row, const RowDecoration &decoration,
                   const RowPlacement &placement)
{
    if (placement.count < 1 || !(placement.pageWidth > 0.0))
        return;
    PainterStateGuard guard(painter);
    painter.setPen(Qt::NoPen);
    if (isPlacedAcrossRow(decoration.kind))
        return paintPlacedShapes(painter, row, decoration, placement);
    if (decoration.colors.isEmpty())
        return;
    painter.translate(decoration.shift.x() * placement.pageWidth, decoration.shift.y() * row.height());
    const double s = decoration.scale;
    switch (decoration.kind) {
    case DecorKind::wave:
        return paintRowWave(painter, row, pick(decoration.colors, 0), s, placement);
    case DecorKind::arc:
        return paintRowRibbon(painter, row, pick(decoration.colors, 0), s, placement);
    case DecorKind::bands:
        return paintRowBands(painter, row, decoration.colors, s, placement);
    default:
        return;
    }
}

} // namespace vellumo
