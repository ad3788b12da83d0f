/*
 * Paints one decoration of a chosen kind into a rectangle, from a colour list, a seed and a scale.
 * The entry point at the end bundles these into a context, then hands it to the painter for that
 * kind. Positions and sizes are fractions of the rectangle, so a decoration keeps its composition
 * at other sizes. The kinds with random variation take their draws from the context's one
 * generator in a fixed sequence, so adding, removing or reordering a draw changes what a given
 * seed produces. Only the bands set a clip; other kinds can paint past the rectangle.
 */
#include "render/DecorPainter.h"

#include "render/PainterStateGuard.h"
#include "render/SeededRandom.h"

#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <QRectF>

#include <cmath>
#include <numbers>

namespace vellumo {

namespace {

constexpr double kPi = std::numbers::pi;

// Angles here are in radians, but QPainter::rotate and QPainterPath arcs take degrees.
double degrees(double radians)
{
    return radians * 180.0 / kPi;
}

// The draws of the generator and the colour chooser shared by every kind.
struct DecorContext {
    // References to the caller's objects, so a context must not outlive the paintDecor call that
    // builds it.
    QPainter &painter;
    const QRectF &rect;
    const QList<Color> &colors;
    SeededRandom random;
    // Scales shapes while their anchors stay put: at 2 a blob doubles its radius about the same
    // centre.
    double s;

    double w() const { return rect.width(); }
    double h() const { return rect.height(); }
    // The point at fractions (fx, fy) of the rectangle.
    QPointF at(double fx, double fy) const { return {rect.left() + fx * w(), rect.top() + fy * h()}; }
    // Colours repeat when a kind has more shapes than the list: with two colours, shape 2 takes
    // colour 0 again. The list must not be empty, since the remainder would divide by zero.
    QColor pick(qsizetype i) const { return colors[i % colors.size()].toQColor(); }
    // Each call advances the generator, so keep a value that is needed twice.
    double u() { return random.next(); }
};

void fillCircle(QPainter &painter, QPointF centre, double radius, const QBrush &brush)
{
    // Without a pen the disc ends exactly at `radius`; an outline would add half its width.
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

// Nine rays from `inner` to `outer` about `centre`, fanned evenly over `sweep`
// from `start` (radians, clockwise on screen).
void burst(QPainter &painter, QPointF centre, const QPen &pen, double inner, double outer, double start,
           double sweep)
{
    painter.setPen(pen);
    // Nine rays leave eight gaps, so dividing by 8 puts the last ray exactly at start + sweep.
    for (int k = 0; k <= 8; ++k) {
        const double theta = start + k * sweep / 8.0;
        const QPointF direction(std::cos(theta), std::sin(theta));
        painter.drawLine(centre + inner * direction, centre + outer * direction);
    }
}

// A filled four-point star of radius `r` with concave sides.
void sparkle(QPainter &painter, QPointF centre, const QColor &color, double r)
{
    const double x = centre.x();
    const double y = centre.y();
    // The control points sit near the centre and pull the sides inward: for r = 10 they lie 2.2
    // from each axis, while the middle of a straight side would lie 5 away.
    const double k = 0.22 * r;
    QPainterPath star(QPointF(x, y - r));
    star.quadTo(x + k, y - k, x + r, y);
    star.quadTo(x + k, y + k, x, y + r);
    star.quadTo(x - k, y + k, x - r, y);
    star.quadTo(x - k, y - k, x, y - r);
    star.closeSubpath();
    painter.fillPath(star, color);
}

void paintBlobs(DecorContext &d)
{
    const QPointF anchors[] = {{-0.06, 0.06}, {1.04, 0.2}, {0.04, 0.96}, {0.96, 0.8}};
    for (int i = 0; i < 4; ++i) {
        const double r = d.u();
        fillCircle(d.painter, d.at(anchors[i].x(), anchors[i].y()), (0.17 + 0.13 * r) * d.w() * d.s,
                   d.pick(i));
    }
}

// The wave fills the page below its curve. Its sides and bottom lie on the
// page's edges, so they reach a whole page past them: a shifted wave still
// covers the edges it touches, and the page's clip cuts what lies beyond.
void paintWave(DecorContext &d)
{
    QPainterPath wave(d.at(-1.0, 0.62));
    wave.lineTo(d.at(0.0, 0.62));
    // The ends stay at 0.62 and 0.46 of the height whatever the scale; only the bend between them
    // deepens.
    wave.cubicTo(d.at(0.3, 0.62 - 0.16 * d.s), d.at(0.68, 0.62 + 0.14 * d.s), d.at(1.0, 0.46));
    wave.lineTo(d.at(2.0, 0.46));
    wave.lineTo(d.at(2.0, 2.0));
    wave.lineTo(d.at(-1.0, 2.0));
    wave.closeSubpath();
    d.painter.fillPath(wave, d.pick(0));
}

void paintBands(DecorContext &d)
{
    PainterStateGuard guard(d.painter);
    // The clip is set before the rotation, so it follows the upright rectangle and not the tilted
    // bands.
    d.painter.setClipRect(d.rect, Qt::IntersectClip);
    d.painter.translate(d.rect.center());
    d.painter.rotate(degrees(-0.42));
    const double b = 0.17 * d.h() * d.s;
    for (int i = 0; i < 3; ++i) {
        // Tops fall at -2.6b, -0.5b and 1.6b, which centres the middle band on the rectangle and
        // leaves gaps of 1.1b.
        const double top = (i - 1) * 2.1 * b - b / 2.0;
        d.painter.fillRect(QRectF(-d.w(), top, 3.0 * d.w(), b), d.pick(i));
    }
}

void paintArc(DecorContext &d)
{
    const double radius = 0.62 * d.w() * d.s;
    const QPointF centre = d.at(0.18, 0.82);
    const QRectF circle(centre.x() - radius, centre.y() - radius, 2.0 * radius, 2.0 * radius);
    // Qt's arc angles are degrees counter-clockwise on screen.
    const double start = -degrees(-1.15);
    const double sweep = -degrees(1.9);
    QPainterPath arc;
    arc.arcMoveTo(circle, start);
    arc.arcTo(circle, start, sweep);
    d.painter.setBrush(Qt::NoBrush);
    d.painter.setPen(strokePen(d.pick(0), 0.2 * d.w() * d.s, Qt::RoundCap));
    d.painter.drawPath(arc);
}

void paintSparkles(DecorContext &d)
{
    for (int i = 0; i < 7; ++i) {
        // Three separate statements fix the order of the draws as x, y, radius; within one
        // argument list the order would be unspecified.
        const double x = d.rect.left() + (0.06 + 0.88 * d.u()) * d.w();
        const double y = d.rect.top() + (0.04 + 0.92 * d.u()) * d.h();
        const double r = (0.02 + 0.045 * d.u()) * d.w() * d.s;
        sparkle(d.painter, QPointF(x, y), d.pick(i), r);
    }
}

void paintDots(DecorContext &d)
{
    const QPointF anchors[] = {{0.84, 0.3}, {0.02, 0.56}, {0.84, 0.7}};
    for (int g = 0; g < 3; ++g) {
        // One draw shifts the whole group up or down, so its rows stay aligned.
        const double y0 = d.rect.top() + (anchors[g].y() + (d.u() - 0.5) * 0.06) * d.h();
        const double unit = 0.028 * d.w() * d.s;
        const double x0 = d.rect.left() + anchors[g].x() * d.w();
        for (int j = 0; j < 6; ++j) {
            // Three columns by two rows: j = 4 lands in column 1, row 1. Both steps derive from
            // the width, which keeps the grid square on a tall page.
            const QPointF centre(x0 + (j % 3) * 3.2 * unit, y0 + (j / 3) * 3.2 * unit);
            fillCircle(d.painter, centre, (0.72 + 0.5 * d.u()) * unit, d.pick(g));
        }
    }
}

void paintBurst(DecorContext &d)
{
    const QPointF centre(d.rect.right() - 0.02 * d.w(), d.rect.top() + 0.02 * d.h());
    const double ws = d.w() * d.s;
    // Clockwise from 0.52 pi to 0.98 pi, the rays fan from almost straight down to almost straight
    // left, into the page from its top right corner.
    burst(d.painter, centre, strokePen(d.pick(0), 0.011 * ws, Qt::RoundCap), 0.07 * ws, 0.3 * ws, 0.52 * kPi,
          0.46 * kPi);
}

void paintRings(DecorContext &d)
{
    const QPointF centre(d.rect.right() - 0.05 * d.w(), d.rect.bottom() - 0.1 * d.h());
    const double ws = d.w() * d.s;
    d.painter.setBrush(Qt::NoBrush);
    d.painter.setPen(strokePen(d.pick(0), 0.012 * ws, Qt::FlatCap));
    for (int k = 1; k <= 6; ++k)
        d.painter.drawEllipse(centre, k * 0.16 * ws, k * 0.16 * ws);
}

void paintGlow(DecorContext &d)
{
    const QPointF anchors[] = {{0.1, 0.12}, {0.92, 0.84}};
    for (int i = 0; i < 2; ++i) {
        const QPointF centre = d.at(anchors[i].x(), anchors[i].y());
        const double r = d.u();
        const double radius = (0.75 + 0.2 * r) * d.w() * d.s;
        QColor c = d.pick(i);
        QRadialGradient glow(centre, radius);
        // Both stops share one colour and differ only in alpha, so the glow fades out without
        // shifting hue. These values replace the alpha the colour came with.
        c.setAlphaF(0.75);
        glow.setColorAt(0.0, c);
        c.setAlphaF(0.0);
        glow.setColorAt(1.0, c);
        fillCircle(d.painter, centre, radius, glow);
    }
}

void paintLeaves(DecorContext &d)
{
    struct Leaf {
        QPointF anchor;
        double widthFactor;
        double heightFactor;
        double angle;
    };
    const Leaf leaves[] = {
        {{-0.1, 0.7}, 0.7, 0.55, -0.35},
        {{0.55, 0.78}, 0.62, 0.45, 0.4},
        {{0.1, 0.9}, 0.55, 0.3, 0.15},
    };
    for (int i = 0; i < 3; ++i) {
        const Leaf &leaf = leaves[i];
        // Translation and rotation accumulate on the painter, so each leaf needs its own guard or
        // it would start from the previous leaf's transform.
        PainterStateGuard guard(d.painter);
        d.painter.translate(d.at(leaf.anchor.x(), leaf.anchor.y()));
        d.painter.rotate(degrees(leaf.angle));
        d.painter.setPen(Qt::NoPen);
        d.painter.setBrush(d.pick(i));
        // The ellipse's box starts at the origin, so a leaf turns about the top left corner of
        // that box, not about its middle.
        d.painter.drawEllipse(
            QRectF(0.0, 0.0, leaf.widthFactor * d.w() * d.s, leaf.heightFactor * d.h() * d.s));
    }
}

} // namespace

void paintDecor(QPainter &painter, const QRectF &rect, DecorKind kind, const QList<Color> &colors,
                qint64 seed, double scale)
{
    // Must come before any painting, because choosing a colour takes a remainder by the list's
    // size.
    if (colors.isEmpty())
        return;
    PainterStateGuard guard(painter);
    // A fresh generator for each call makes the result depend on the seed alone, not on earlier
    // decorations. A negative seed wraps to a large unsigned value, which is well defined.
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
