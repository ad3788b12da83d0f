#include "render/DecorPainter.h"

#include "render/PainterStateGuard.h"
#include "render/SeededRandom.h"

#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <QRectF>

#include <cmath>
#include <iterator>
#include <numbers>

namespace vellumo {

namespace {

constexpr double kPi = std::numbers::pi;

double degrees(double radians)
{
    return radians * 180.0 / kPi;
}

// The draws of the generator and the colour chooser shared by every kind.
struct DecorContext {
    QPainter &painter;
    const QRectF &rect;
    const QList<Color> &colors;
    SeededRandom random;
    double s;

    double w() const { return rect.width(); }
    double h() const { return rect.height(); }
    // The point at fractions (fx, fy) of the rectangle.
    QPointF at(double fx, double fy) const { return {rect.left() + fx * w(), rect.top() + fy * h()}; }
    QColor pick(qsizetype i) const { return colors[i % colors.size()].toQColor(); }
    double u() { return random.next(); }
};

void fillCircle(QPainter &painter, QPointF centre, double radius, const QBrush &brush)
{
    painter.setPen(Qt::NoPen);
    painter.setBrush(brush);
    painter.drawEllipse(centre, radius, radius);
}

QPen strokePen(const QColor &color, double width, Qt::PenCapStyle cap)
{
    QPen pen(color, width);
    pen.setCapStyle(cap);
    return pen;
}

constexpr int kBurstRays = 9;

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

// A filled four-point star of radius `r` with concave sides.
void sparkle(QPainter &painter, QPointF centre, const QColor &color, double r)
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
    painter.fillPath(star, color);
}

// Blobs: a disc toward each corner, centred (in fractions of the page) near
// or past the page's edge so that only part of it shows. A radius is the
// least plus a draw of the range.
constexpr QPointF kBlobCentres[] = {{-0.06, 0.06}, {1.04, 0.2}, {0.04, 0.96}, {0.96, 0.8}};
constexpr double kBlobLeastRadius = 0.17; // of the width
constexpr double kBlobRadiusRange = 0.13; // of the width

void paintBlobs(DecorContext &d)
{
    for (int i = 0; i < std::ssize(kBlobCentres); ++i) {
        const double r = d.u();
        fillCircle(d.painter, d.at(kBlobCentres[i].x(), kBlobCentres[i].y()),
                   (kBlobLeastRadius + kBlobRadiusRange * r) * d.w() * d.s, d.pick(i));
    }
}

// Wave: one cubic rising from the left edge to a higher right edge. Its
// first control point lifts it into a crest, its second pulls it down into
// a trough, both further as the scale grows. Heights are fractions of the
// page's height from its top, places across fractions of its width.
constexpr double kWaveLeftY = 0.62;
constexpr double kWaveRightY = 0.46;
constexpr double kWaveCrestX = 0.3;
constexpr double kWaveCrestLift = 0.16;
constexpr double kWaveTroughX = 0.68;
constexpr double kWaveTroughDrop = 0.14;

// The wave fills the page below its curve. Its sides and bottom lie on the
// page's edges, so they reach a whole page past them: a shifted wave still
// covers the edges it touches, and the page's clip cuts what lies beyond.
void paintWave(DecorContext &d)
{
    QPainterPath wave(d.at(-1.0, kWaveLeftY));
    wave.lineTo(d.at(0.0, kWaveLeftY));
    wave.cubicTo(d.at(kWaveCrestX, kWaveLeftY - kWaveCrestLift * d.s),
                 d.at(kWaveTroughX, kWaveLeftY + kWaveTroughDrop * d.s), d.at(1.0, kWaveRightY));
    wave.lineTo(d.at(2.0, kWaveRightY));
    wave.lineTo(d.at(2.0, 2.0));
    wave.lineTo(d.at(-1.0, 2.0));
    wave.closeSubpath();
    d.painter.fillPath(wave, d.pick(0));
}

// Bands: tilted stripes, the middle one through the page's centre. Each
// starts a page's width left of the centre and runs on far enough to cross
// the tilted page.
constexpr int kBandCount = 3;
constexpr double kBandTilt = -0.42;     // radians, clockwise on screen; negative rises to the right
constexpr double kBandThickness = 0.17; // of the height
constexpr double kBandPitch = 2.1;      // of a band's thickness, from one band's top to the next
constexpr double kBandLength = 3.0;     // of the width

void paintBands(DecorContext &d)
{
    PainterStateGuard guard(d.painter);
    d.painter.setClipRect(d.rect, Qt::IntersectClip);
    d.painter.translate(d.rect.center());
    d.painter.rotate(degrees(kBandTilt));
    const double b = kBandThickness * d.h() * d.s;
    for (int i = 0; i < kBandCount; ++i) {
        const double top = (i - kBandCount / 2) * kBandPitch * b - b / 2.0;
        d.painter.fillRect(QRectF(-d.w(), top, kBandLength * d.w(), b), d.pick(i));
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

void paintArc(DecorContext &d)
{
    const double radius = kArcRadius * d.w() * d.s;
    const QPointF centre = d.at(kArcCentre.x(), kArcCentre.y());
    const QRectF circle(centre.x() - radius, centre.y() - radius, 2.0 * radius, 2.0 * radius);
    // Qt's arc angles are degrees counter-clockwise on screen.
    const double start = -degrees(kArcStart);
    const double sweep = -degrees(kArcSweep);
    QPainterPath arc;
    arc.arcMoveTo(circle, start);
    arc.arcTo(circle, start, sweep);
    d.painter.setBrush(Qt::NoBrush);
    d.painter.setPen(strokePen(d.pick(0), kArcStrokeWidth * d.w() * d.s, Qt::RoundCap));
    d.painter.drawPath(arc);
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

void paintSparkles(DecorContext &d)
{
    for (int i = 0; i < kSparkleCount; ++i) {
        const double x = d.rect.left() + (kSparkleLeastX + kSparkleRangeX * d.u()) * d.w();
        const double y = d.rect.top() + (kSparkleLeastY + kSparkleRangeY * d.u()) * d.h();
        const double r = (kSparkleLeastRadius + kSparkleRadiusRange * d.u()) * d.w() * d.s;
        sparkle(d.painter, QPointF(x, y), d.pick(i), r);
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

void paintDots(DecorContext &d)
{
    for (int g = 0; g < std::ssize(kDotGridAnchors); ++g) {
        const QPointF &anchor = kDotGridAnchors[g];
        const double y0 = d.rect.top() + (anchor.y() + (d.u() - 0.5) * kDotGridJitter) * d.h();
        const double unit = kDotUnit * d.w() * d.s;
        const double x0 = d.rect.left() + anchor.x() * d.w();
        for (int j = 0; j < kDotsPerGrid; ++j) {
            const QPointF centre(x0 + (j % kDotColumns) * kDotPitch * unit,
                                 y0 + (j / kDotColumns) * kDotPitch * unit);
            fillCircle(d.painter, centre, (kDotLeastRadius + kDotRadiusRange * d.u()) * unit, d.pick(g));
        }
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

void paintBurst(DecorContext &d)
{
    const QPointF centre(d.rect.right() - kBurstCornerInset * d.w(),
                         d.rect.top() + kBurstCornerInset * d.h());
    const double ws = d.w() * d.s;
    burst(d.painter, centre, strokePen(d.pick(0), kBurstRayWidth * ws, Qt::RoundCap), kBurstInnerRadius * ws,
          kBurstOuterRadius * ws, kBurstStart, kBurstSweep);
}

// Rings: evenly spaced circles about a point in from the bottom-right
// corner, the innermost one a spacing out from it.
constexpr double kRingCentreInsetX = 0.05; // of the width
constexpr double kRingCentreInsetY = 0.1;  // of the height
constexpr int kRingCount = 6;
constexpr double kRingLineWidth = 0.012; // of the width
constexpr double kRingSpacing = 0.16;    // of the width

void paintRings(DecorContext &d)
{
    const QPointF centre(d.rect.right() - kRingCentreInsetX * d.w(),
                         d.rect.bottom() - kRingCentreInsetY * d.h());
    const double ws = d.w() * d.s;
    d.painter.setBrush(Qt::NoBrush);
    d.painter.setPen(strokePen(d.pick(0), kRingLineWidth * ws, Qt::FlatCap));
    for (int k = 1; k <= kRingCount; ++k)
        d.painter.drawEllipse(centre, k * kRingSpacing * ws, k * kRingSpacing * ws);
}

// Glow: a soft light by the top-left and one by the bottom-right corner
// (fractions of the page), fading from its centre's opacity to nothing at
// its radius. A radius is the least plus a draw of the range.
constexpr QPointF kGlowCentres[] = {{0.1, 0.12}, {0.92, 0.84}};
constexpr double kGlowLeastRadius = 0.75; // of the width
constexpr double kGlowRadiusRange = 0.2;  // of the width
constexpr double kGlowCentreAlpha = 0.75;

void paintGlow(DecorContext &d)
{
    for (int i = 0; i < std::ssize(kGlowCentres); ++i) {
        const QPointF centre = d.at(kGlowCentres[i].x(), kGlowCentres[i].y());
        const double r = d.u();
        const double radius = (kGlowLeastRadius + kGlowRadiusRange * r) * d.w() * d.s;
        QColor c = d.pick(i);
        QRadialGradient glow(centre, radius);
        c.setAlphaF(kGlowCentreAlpha);
        glow.setColorAt(0.0, c);
        c.setAlphaF(0.0);
        glow.setColorAt(1.0, c);
        fillCircle(d.painter, centre, radius, glow);
    }
}

// Leaves: ellipses low on the page, each turned about the corner of its
// bounding box that sits at its anchor.
struct Leaf {
    QPointF anchor;      // of the page
    double widthFactor;  // of the width
    double heightFactor; // of the height
    double angle;        // radians, clockwise on screen
};
constexpr Leaf kLeaves[] = {
    {{-0.1, 0.7}, 0.7, 0.55, -0.35},
    {{0.55, 0.78}, 0.62, 0.45, 0.4},
    {{0.1, 0.9}, 0.55, 0.3, 0.15},
};

void paintLeaves(DecorContext &d)
{
    for (int i = 0; i < std::ssize(kLeaves); ++i) {
        const Leaf &leaf = kLeaves[i];
        PainterStateGuard guard(d.painter);
        d.painter.translate(d.at(leaf.anchor.x(), leaf.anchor.y()));
        d.painter.rotate(degrees(leaf.angle));
        d.painter.setPen(Qt::NoPen);
        d.painter.setBrush(d.pick(i));
        d.painter.drawEllipse(
            QRectF(0.0, 0.0, leaf.widthFactor * d.w() * d.s, leaf.heightFactor * d.h() * d.s));
    }
}

} // namespace

void paintDecor(QPainter &painter, const QRectF &rect, DecorKind kind, const QList<Color> &colors,
                qint64 seed, double scale)
{
    if (colors.isEmpty())
        return;
    PainterStateGuard guard(painter);
    DecorContext d{painter, rect, colors, SeededRandom(quint64(seed)), scale};
    switch (kind) {
    case DecorKind::blobs:
        return paintBlobs(d);
    case DecorKind::wave:
        return paintWave(d);
    case DecorKind::bands:
        return paintBands(d);
    case DecorKind::arc:
        return paintArc(d);
    case DecorKind::sparkles:
        return paintSparkles(d);
    case DecorKind::dots:
        return paintDots(d);
    case DecorKind::burst:
        return paintBurst(d);
    case DecorKind::rings:
        return paintRings(d);
    case DecorKind::glow:
        return paintGlow(d);
    case DecorKind::leaves:
        return paintLeaves(d);
    }
}

} // namespace vellumo
