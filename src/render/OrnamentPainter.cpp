#include "render/OrnamentPainter.h"

#include "render/DecorContext.h"
#include "render/OrnamentPlacement.h"

#include <QPainterPath>

#include <algorithm>
#include <array>
#include <cmath>
#include <iterator>
#include <optional>

namespace vellumo::decor {

// How far a moved ornament goes at each step of its search, of the width.
constexpr double kNudgeStep = 0.005;

constexpr int kBurstRays = 9;

namespace {

// kBurstRays rays from `inner` to `outer` about `centre`, fanned evenly over
// `sweep` from `start` (radians, clockwise on screen), the first and the
// last along its ends.
void burst(QPainter &painter, QPointF centre, const QPen &pen, double inner, double outer, double start,
           double sweep)
{
    painter.setPen(pen);
    for (int k = 0; k < kBurstRays; ++k) {
        const double theta = start + k * sweep / (kBurstRays - 1);
        const QPointF direction(std::cos(theta), std::sin(theta));
        painter.drawLine(centre + inner * direction, centre + outer * direction);
    }
}

// How far the control points of a sparkle's concave sides sit from its
// centre along each diagonal axis, as a fraction of its radius: smaller
// pinches the sides in further.
constexpr double kSparkleWaist = 0.22;

// A four-point star of radius `r` with concave sides, to be filled.
QPainterPath sparklePath(QPointF centre, double r)
{
    const double x = centre.x();
    const double y = centre.y();
    const double k = kSparkleWaist * r;
    QPainterPath star(QPointF(x, y - r));
    star.quadTo(x + k, y - k, x + r, y);
    star.quadTo(x + k, y + k, x, y + r);
    star.quadTo(x - k, y + k, x - r, y);
    star.quadTo(x - k, y - k, x, y - r);
    star.closeSubpath();
    return star;
}

QPainterPath discPath(QPointF centre, double radius)
{
    QPainterPath disc;
    disc.addEllipse(centre, radius, radius);
    return disc;
}

// The arc from `start` over `sweep` (radians clockwise on screen from the
// circle's right).
QPainterPath arcPath(const QRectF &circle, double start, double sweep)
{
    // Qt's arc angles are degrees counter-clockwise on screen.
    QPainterPath arc;
    arc.arcMoveTo(circle, -degrees(start));
    arc.arcTo(circle, -degrees(start), -degrees(sweep));
    return arc;
}

// A ray of a burst, as drawn with a pen `width` wide and round ends.
QPainterPath rayArea(QPointF centre, double inner, double outer, double theta, double width)
{
    const QPointF direction(std::cos(theta), std::sin(theta));
    QPainterPath ray(centre + inner * direction);
    ray.lineTo(centre + outer * direction);
    return strokedArea(ray, width, Qt::RoundCap);
}

} // namespace

// Blobs: a disc toward each corner, centred (in fractions of the page) near
// or past the page's edge so that only part of it shows. A radius is the
// least plus a draw of the range.
constexpr QPointF kBlobCentres[] = {{-0.06, 0.06}, {1.04, 0.2}, {0.04, 0.96}, {0.96, 0.8}};
constexpr double kBlobLeastRadius = 0.17; // of the width
constexpr double kBlobRadiusRange = 0.13; // of the width

// A blob that would meet the caption slides along the page's edge nearest
// its centre, to the nearest place on that edge where it keeps clear of the
// caption and of the blobs placed before it; one with no such place is left
// out.
void paintBlobs(DecorContext &d)
{
    for (int i = 0; i < std::ssize(kBlobCentres); ++i) {
        const double r = d.u();
        const QPointF anchor = kBlobCentres[i];
        QPointF centre = d.at(anchor.x(), anchor.y());
        const double radius = (kBlobLeastRadius + kBlobRadiusRange * r) * d.w() * d.s;
        QPainterPath disc = discPath(centre, radius);
        if (!d.field.clear(disc)) {
            const double toSide = std::min(std::abs(anchor.x()), std::abs(1 - anchor.x())) * d.w();
            const double toEnd = std::min(std::abs(anchor.y()), std::abs(1 - anchor.y())) * d.h();
            const bool alongSide = toSide <= toEnd;
            const QList<QPointF> along =
                alongSide ? QList<QPointF>{{0, -1}, {0, 1}} : QList<QPointF>{{-1, 0}, {1, 0}};
            // The centre's range: the length of its edge, a step across.
            const double step = kNudgeStep * d.w();
            const QRectF edge = alongSide ? QRectF(centre.x() - step, d.rect.top(), 2 * step, d.h())
                                          : QRectF(d.rect.left(), centre.y() - step, d.w(), 2 * step);
            const std::optional<QPointF> offset = d.field.nearestFreeOffset(disc, centre, edge, along, step);
            if (!offset)
                continue;
            centre += *offset;
            disc.translate(*offset);
        }
        d.field.place(disc);
        if (d.painter)
            fillCircle(*d.painter, centre, radius, d.pick(i));
    }
}

// Arc: a thick stroke along part of a circle centred low on the left, from
// above the centre's right round its right side to below it. Angles are
// radians clockwise on screen from the circle's right.
constexpr QPointF kArcCentre{0.18, 0.82}; // of the page
constexpr double kArcRadius = 0.62;       // of the width
constexpr double kArcStart = -1.15;
constexpr double kArcSweep = 1.9;
constexpr double kArcStrokeWidth = 0.2; // of the width

// An arc that would meet the caption is cut back from one end, then the
// other, a step at a time, keeping at least this share of its sweep; one
// that must lose more is left out.
constexpr double kArcLeastShare = 0.5;
constexpr double kArcTrimStep = 0.02; // radians

void paintArc(DecorContext &d)
{
    const double radius = kArcRadius * d.w() * d.s;
    const QPointF centre = d.at(kArcCentre.x(), kArcCentre.y());
    const QRectF circle(centre.x() - radius, centre.y() - radius, 2.0 * radius, 2.0 * radius);
    const double width = kArcStrokeWidth * d.w() * d.s;
    QPainterPath arc = arcPath(circle, kArcStart, kArcSweep);
    QPainterPath area = strokedArea(arc, width, Qt::RoundCap);
    if (!d.field.clear(area)) {
        bool found = false;
        for (double trim = kArcTrimStep; trim <= (1 - kArcLeastShare) * kArcSweep && !found;
             trim += kArcTrimStep) {
            for (const double start : {kArcStart + trim, kArcStart}) {
                const QPainterPath cut = arcPath(circle, start, kArcSweep - trim);
                const QPainterPath cutArea = strokedArea(cut, width, Qt::RoundCap);
                if (d.field.clear(cutArea)) {
                    arc = cut;
                    area = cutArea;
                    found = true;
                    break;
                }
            }
        }
        if (!found)
            return;
    }
    d.field.place(area);
    if (!d.painter)
        return;
    d.painter->setBrush(Qt::NoBrush);
    d.painter->setPen(strokePen(d.pick(0), width, Qt::RoundCap));
    d.painter->drawPath(arc);
}

// Sparkles: stars scattered over the page but for a margin at its edges.
// A place and a radius are each the least plus a draw of the range.
constexpr int kSparkleCount = 7;
constexpr double kSparkleLeastX = 0.06;       // of the width
constexpr double kSparkleRangeX = 0.88;       // of the width
constexpr double kSparkleLeastY = 0.04;       // of the height
constexpr double kSparkleRangeY = 0.92;       // of the height
constexpr double kSparkleLeastRadius = 0.02;  // of the width
constexpr double kSparkleRadiusRange = 0.045; // of the width

// A sparkle that would meet the caption moves to the nearest place in the
// range its centre was drawn from that keeps clear of the caption and a
// radius from the sparkles placed before it: straight up or down first, then
// sideways, then aslant. One with no such place is left out.
const QList<QPointF> kCompass{{0, -1},
                              {0, 1},
                              {-1, 0},
                              {1, 0},
                              {-std::numbers::sqrt2 / 2, -std::numbers::sqrt2 / 2},
                              {std::numbers::sqrt2 / 2, -std::numbers::sqrt2 / 2},
                              {-std::numbers::sqrt2 / 2, std::numbers::sqrt2 / 2},
                              {std::numbers::sqrt2 / 2, std::numbers::sqrt2 / 2}};

void paintSparkles(DecorContext &d)
{
    const QRectF range(d.at(kSparkleLeastX, kSparkleLeastY),
                       QSizeF(kSparkleRangeX * d.w(), kSparkleRangeY * d.h()));
    for (int i = 0; i < kSparkleCount; ++i) {
        const double x = d.rect.left() + (kSparkleLeastX + kSparkleRangeX * d.u()) * d.w();
        const double y = d.rect.top() + (kSparkleLeastY + kSparkleRangeY * d.u()) * d.h();
        const double r = (kSparkleLeastRadius + kSparkleRadiusRange * d.u()) * d.w() * d.s;
        QPainterPath star = sparklePath(QPointF(x, y), r);
        if (!d.field.clear(star)) {
            const std::optional<QPointF> offset =
                d.field.nearestFreeOffset(star, QPointF(x, y), range, kCompass, kNudgeStep * d.w(), r);
            if (!offset)
                continue;
            star.translate(*offset);
        }
        d.field.place(star);
        if (d.painter)
            d.painter->fillPath(star, d.pick(i));
    }
}

// Dots: small grids of dots, filled row by row. A grid's first dot sits at
// its anchor (fractions of the page), moved up or down by a draw over the
// jitter centred on it. A dot's radius is the least plus a draw of the
// range.
constexpr QPointF kDotGridAnchors[] = {{0.84, 0.3}, {0.02, 0.56}, {0.84, 0.7}};
constexpr double kDotGridJitter = 0.06; // of the height
constexpr double kDotUnit = 0.028;      // of the width; the lengths below are in units
constexpr int kDotsPerGrid = 6;
constexpr int kDotColumns = 3;
constexpr double kDotPitch = 3.2; // from one dot's centre to the next
constexpr double kDotLeastRadius = 0.72;
constexpr double kDotRadiusRange = 0.5;

// A group of dots that would meet the caption moves straight up or down, as
// its draw moves it, to the nearest place on the page that keeps clear of the
// caption and of the groups placed before it; one with no such place is left
// out.
constexpr double kDotGroupEdge = 0.04; // of the height, the least room above and below a group
const QList<QPointF> kUpOrDown{{0, -1}, {0, 1}};

void paintDots(DecorContext &d)
{
    for (int g = 0; g < std::ssize(kDotGridAnchors); ++g) {
        const QPointF &anchor = kDotGridAnchors[g];
        const double y0 = d.rect.top() + (anchor.y() + (d.u() - 0.5) * kDotGridJitter) * d.h();
        const double unit = kDotUnit * d.w() * d.s;
        const double x0 = d.rect.left() + anchor.x() * d.w();
        QList<std::pair<QPointF, double>> dots;
        QPainterPath group;
        for (int j = 0; j < kDotsPerGrid; ++j) {
            const QPointF centre(x0 + (j % kDotColumns) * kDotPitch * unit,
                                 y0 + (j / kDotColumns) * kDotPitch * unit);
            const double radius = (kDotLeastRadius + kDotRadiusRange * d.u()) * unit;
            dots.append({centre, radius});
            group.addEllipse(centre, radius, radius);
        }
        QPointF offset;
        if (!d.field.clear(group)) {
            const double rows = (kDotsPerGrid + kDotColumns - 1) / kDotColumns;
            const QRectF range(QPointF(d.rect.left(), d.rect.top() + kDotGroupEdge * d.h()),
                               QPointF(d.rect.right(), d.rect.bottom() - kDotGroupEdge * d.h() -
                                                           (rows - 1) * kDotPitch * unit));
            const std::optional<QPointF> found =
                d.field.nearestFreeOffset(group, QPointF(x0, y0), range, kUpOrDown, kNudgeStep * d.w());
            if (!found)
                continue;
            offset = *found;
            group.translate(offset);
        }
        d.field.place(group);
        if (!d.painter)
            continue;
        for (const auto &[centre, radius] : dots)
            fillCircle(*d.painter, centre + offset, radius, d.pick(g));
    }
}

// Burst: rays about a point just inside the top-right corner, fanned into
// the page from just past straight down round to almost straight left.
constexpr double kBurstCornerInset = 0.02; // of the width across, of the height down
constexpr double kBurstRayWidth = 0.011;   // of the width
constexpr double kBurstInnerRadius = 0.07; // of the width, where a ray starts
constexpr double kBurstOuterRadius = 0.3;  // of the width, where a ray ends
constexpr double kBurstStart = 0.52 * kPi;
constexpr double kBurstSweep = 0.46 * kPi;

// A ray of a burst that would meet the caption is drawn back towards the
// burst's corner, a step at a time, down to this share of its length; one
// that must shrink further is left out. Its neighbours then grow at most a
// taper longer than it, ray by ray, so that the fan's outline stays smooth.
constexpr double kRayLeastShare = 0.4;
constexpr double kRayShrinkStep = 0.02;
constexpr double kRayTaper = 0.12;

void paintBurst(DecorContext &d)
{
    const QPointF centre(d.rect.right() - kBurstCornerInset * d.w(),
                         d.rect.top() + kBurstCornerInset * d.h());
    const double ws = d.w() * d.s;
    const double width = kBurstRayWidth * ws;
    const double inner = kBurstInnerRadius * ws;
    const double outer = kBurstOuterRadius * ws;
    const QPen pen = strokePen(d.pick(0), width, Qt::RoundCap);
    const auto angle = [](int k) { return kBurstStart + k * kBurstSweep / (kBurstRays - 1); };

    // The share of its length each ray keeps clear at; 0 for one left out.
    std::array<double, kBurstRays> shares{};
    bool whole = true;
    for (int k = 0; k < kBurstRays; ++k) {
        double share = 1;
        while (share >= kRayLeastShare &&
               !d.field.clear(rayArea(centre, inner, inner + share * (outer - inner), angle(k), width)))
            share -= kRayShrinkStep;
        shares[k] = share >= kRayLeastShare ? share : 0;
        whole = whole && share == 1;
    }
    if (whole) {
        for (int k = 0; k < kBurstRays; ++k)
            d.field.place(rayArea(centre, inner, outer, angle(k), width));
        if (d.painter)
            burst(*d.painter, centre, pen, inner, outer, kBurstStart, kBurstSweep);
        return;
    }
    std::array<double, kBurstRays> tapered = shares;
    for (int k = 0; k < kBurstRays; ++k) {
        for (int j = 0; j < kBurstRays; ++j)
            tapered[k] = std::min(tapered[k], shares[j] + std::abs(k - j) * kRayTaper);
    }
    if (d.painter)
        d.painter->setPen(pen);
    for (int k = 0; k < kBurstRays; ++k) {
        if (tapered[k] < kRayLeastShare)
            continue;
        const double reach = inner + tapered[k] * (outer - inner);
        d.field.place(rayArea(centre, inner, reach, angle(k), width));
        if (d.painter) {
            const QPointF direction(std::cos(angle(k)), std::sin(angle(k)));
            d.painter->drawLine(centre + inner * direction, centre + reach * direction);
        }
    }
}

// Rings: evenly spaced circles about a point in from the bottom-right
// corner, the innermost one a spacing out from it.
constexpr double kRingCentreInsetX = 0.05; // of the width
constexpr double kRingCentreInsetY = 0.1;  // of the height
constexpr int kRingCount = 6;
constexpr double kRingLineWidth = 0.012; // of the width
constexpr double kRingSpacing = 0.16;    // of the width

// Rings are drawn from the innermost out; the first that would meet the
// caption, and every ring beyond it, is left out.
void paintRings(DecorContext &d)
{
    const QPointF centre(d.rect.right() - kRingCentreInsetX * d.w(),
                         d.rect.bottom() - kRingCentreInsetY * d.h());
    const double ws = d.w() * d.s;
    const double width = kRingLineWidth * ws;
    if (d.painter) {
        d.painter->setBrush(Qt::NoBrush);
        d.painter->setPen(strokePen(d.pick(0), width, Qt::FlatCap));
    }
    for (int k = 1; k <= kRingCount; ++k) {
        const double radius = k * kRingSpacing * ws;
        const QPainterPath ring = strokedArea(discPath(centre, radius), width, Qt::FlatCap);
        if (!d.field.clear(ring))
            return;
        d.field.place(ring);
        if (d.painter)
            d.painter->drawEllipse(centre, radius, radius);
    }
}

} // namespace vellumo::decor
