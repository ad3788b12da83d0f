#include "render/DecorPainter.h"

#include "render/DecorContext.h"
#include "render/OrnamentPainter.h"
#include "render/OrnamentPlacement.h"
#include "render/PainterStateGuard.h"
#include "render/SeededRandom.h"

#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <QRectF>

#include <iterator>

namespace vellumo {

namespace {

using namespace decor;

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
    d.painter->fillPath(wave, d.pick(0));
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
    PainterStateGuard guard(*d.painter);
    d.painter->setClipRect(d.rect, Qt::IntersectClip);
    d.painter->translate(d.rect.center());
    d.painter->rotate(degrees(kBandTilt));
    const double b = kBandThickness * d.h() * d.s;
    for (int i = 0; i < kBandCount; ++i) {
        const double top = (i - kBandCount / 2) * kBandPitch * b - b / 2.0;
        d.painter->fillRect(QRectF(-d.w(), top, kBandLength * d.w(), b), d.pick(i));
    }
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
        fillCircle(*d.painter, centre, radius, glow);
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
        PainterStateGuard guard(*d.painter);
        d.painter->translate(d.at(leaf.anchor.x(), leaf.anchor.y()));
        d.painter->rotate(degrees(leaf.angle));
        d.painter->setPen(Qt::NoPen);
        d.painter->setBrush(d.pick(i));
        d.painter->drawEllipse(
            QRectF(0.0, 0.0, leaf.widthFactor * d.w() * d.s, leaf.heightFactor * d.h() * d.s));
    }
}

// Draws `kind`, or with a null painter only places its ornaments.
void decorate(DecorContext &d, DecorKind kind)
{
    if (!d.painter && !placesOrnaments(kind))
        return;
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

} // namespace

void paintDecor(QPainter &painter, const QRectF &rect, DecorKind kind, const QList<Color> &colors,
                qint64 seed, double scale, const QList<QRectF> &keepOut)
{
    if (colors.isEmpty())
        return;
    PainterStateGuard guard(painter);
    OrnamentField field(keepOut);
    DecorContext d{&painter, rect, colors, SeededRandom(quint64(seed)), scale, field};
    decorate(d, kind);
}

QList<QPainterPath> decorOrnaments(const QRectF &rect, DecorKind kind, const QList<Color> &colors,
                                   qint64 seed, double scale, const QList<QRectF> &keepOut)
{
    if (colors.isEmpty())
        return {};
    OrnamentField field(keepOut);
    DecorContext d{nullptr, rect, colors, SeededRandom(quint64(seed)), scale, field};
    decorate(d, kind);
    return field.placed();
}

} // namespace vellumo
