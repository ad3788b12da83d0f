/*
 * Paints the brand mark from fractions of a square's side, so it scales to the box it is given,
 * and wraps that painter in a fixed-size widget. `paintMark` lays down the fill, then the outline,
 * then the island, and MarkLook sets how much of each shows. The outline is two open contours of
 * lines and quarter circles; `trim` cuts both at the same share of their length, so they grow in
 * step. The widget keeps `bleed` free above and below its square because the stroke passes its
 * edge.
 */
#include "ui/design/VellumoMark.h"

#include "render/PainterStateGuard.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <vector>

namespace vellumo {

namespace {

// A piece of an open contour: a straight line, or a quarter circle given as
// Qt arc angles (degrees, counter-clockwise on screen).
struct Segment {
    QPointF from;
    QPointF to;
    QRectF arcBox; // empty for a line
    double startAngle = 0;
    double sweep = 0;

    bool isArc() const { return !arcBox.isEmpty(); }
    double length() const
    {
        // Arc length is radius times angle in radians; the box is square, so half its width is the
        // radius.
        if (isArc())
            return arcBox.width() / 2 * std::abs(sweep) * std::numbers::pi / 180;
        return std::hypot(to.x() - from.x(), to.y() - from.y());
    }
};

using Contour = std::vector<Segment>;

Segment line(QPointF from, QPointF to)
{
    return {from, to, {}, 0, 0};
}

// A corner of radius `a` about `centre` from angle `start` through +90 degrees.
Segment corner(QPointF centre, double a, double start)
{
    // The y axis points down on screen, so the sine is subtracted to match Qt's counter-clockwise
    // angles.
    const auto at = [&](double degrees) {
        const double r = degrees * std::numbers::pi / 180;
        return QPointF(centre.x() + a * std::cos(r), centre.y() - a * std::sin(r));
    };
    return {at(start), at(start + 90), QRectF(centre.x() - a, centre.y() - a, 2 * a, 2 * a), start, 90};
}

// The body's two halves, each leaving a gap of 2g in the middle of both sides.
std::array<Contour, 2> contours(const QRectF &r, double a, double g)
{
    const double cy = r.center().y();
    // Runs from the right gap up, over the top and down to the left gap. The lower half goes on
    // from the left gap to the right one, so both are drawn counter-clockwise. Each segment starts
    // where the last one ended, which `trim` relies on.
    Contour upper{
        line({r.right(), cy - g}, {r.right(), r.top() + a}),     corner({r.right() - a, r.top() + a}, a, 0),
        line({r.right() - a, r.top()}, {r.left() + a, r.top()}), corner({r.left() + a, r.top() + a}, a, 90),
        line({r.left(), r.top() + a}, {r.left(), cy - g}),
    };
    Contour lower{
        line({r.left(), cy + g}, {r.left(), r.bottom() - a}),
        corner({r.left() + a, r.bottom() - a}, a, 180),
        line({r.left() + a, r.bottom()}, {r.right() - a, r.bottom()}),
        corner({r.right() - a, r.bottom() - a}, a, 270),
        line({r.right(), r.bottom() - a}, {r.right(), cy + g}),
    };
    return {std::move(upper), std::move(lower)};
}

// The contour's first `share` of its length as a path (`_trim`).
QPainterPath trim(const Contour &contour, double share)
{
    double total = 0;
    for (const Segment &segment : contour)
        total += segment.length();
    // At share 0.5 the upper half uses up its budget in the middle of the top edge, since the
    // contour is symmetrical.
    double budget = std::clamp(share, 0.0, 1.0) * total;

    QPainterPath path(contour.front().from);
    for (const Segment &segment : contour) {
        if (budget <= 0)
            break;
        const double length = segment.length();
        // The segment in which the budget runs out is drawn in part; the budget then drops to zero
        // or below and the loop stops. A segment of no length counts as whole, which avoids
        // dividing by zero.
        const double part = length > 0 ? std::min(1.0, budget / length) : 1.0;
        budget -= length;
        if (segment.isArc())
            path.arcTo(segment.arcBox, segment.startAngle, segment.sweep * part);
        else
            path.lineTo(segment.from + (segment.to - segment.from) * part);
    }
    return path;
}

void paintFill(QPainter &painter, const QRectF &r, double a, double b, double fill)
{
    // One shape, so the painter's opacity equals a layer's.
    painter.setOpacity(painter.opacity() * std::clamp(fill, 0.0, 1.0));
    QColor from = VT::accent;
    from.setAlphaF(0.85);
    QColor to = VT::accent;
    to.setAlphaF(0.35);
    QLinearGradient gradient(r.topLeft(), r.bottomRight());
    gradient.setColorAt(0, from);
    gradient.setColorAt(1, to);
    QPainterPath inner;
    // Inset by half the stroke, the fill meets the outline's centre line inset to its inner edge;
    // the radius shrinks by the same amount to keep the corners concentric.
    inner.addRoundedRect(r.adjusted(b / 2, b / 2, -b / 2, -b / 2), a - b / 2, a - b / 2);
    painter.fillPath(inner, gradient);
}

void paintIsland(QPainter &painter, const QRectF &r, double s, double island, const QColor &color)
{
    // The centre does not depend on `island`, so the capsule grows from its middle. At s = 100 and
    // island 1 it is 20.4 by 5.8.
    const double width = 0.34 * r.width() * island;
    const double height = 0.058 * s * island;
    const QPointF centre(r.center().x(), r.top() + 0.135 * s);
    QPainterPath capsule;
    capsule.addRoundedRect(QRectF(centre.x() - width / 2, centre.y() - height / 2, width, height), height / 2,
                           height / 2);
    painter.fillPath(capsule, color);
}

} // namespace

void paintMark(QPainter &painter, const QRectF &box, const MarkLook &look)
{
    const PainterStateGuard guard(painter);
    painter.setRenderHint(QPainter::Antialiasing);

    const double s = std::min(box.width(), box.height());
    const QSizeF bodySize(0.6 * s, 0.94 * s);
    const QRectF r(box.center() - QPointF(bodySize.width() / 2, bodySize.height() / 2), bodySize);
    const double a = 0.17 * s;
    const double b = 0.085 * s;
    // For s = 100 the body is 60 by 94 and each gap is 2 x 15.04 high, before the round caps of
    // the stroke reach into it.
    const double g = 0.16 * r.height();

    if (look.filled && look.fill > 0) {
        // `paintFill` changes the painter's opacity, which must not carry over to the outline and
        // island.
        const PainterStateGuard fillGuard(painter);
        paintFill(painter, r, a, b, look.fill);
    }

    if (look.draw > 0) {
        QPen pen(look.color, b, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
        painter.setPen(pen);
        painter.setBrush(Qt::NoBrush);
        for (const Contour &contour : contours(r, a, g))
            painter.drawPath(trim(contour, look.draw));
    }

    if (look.island > 0)
        paintIsland(painter, r, s, look.island, look.color);
}

VellumoMark::VellumoMark(double size, const MarkLook &look, QWidget *parent)
    : QWidget(parent), m_size(size), m_look(look)
{
    setFixedSize(sizeHint());
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

int VellumoMark::bleed(double size)
{
    // The body is 0.94 of the size and the stroke adds 0.0425 at each end, which passes the square
    // by 0.0125. At size 26 that is 0.325, rounded up to 1, plus 1 for antialiasing: 2.
    return int(std::ceil(0.0125 * size)) + 1;
}

QRectF VellumoMark::square() const
{
    // A fractional size is centred in whole pixels: 26.5 gets a side of 27 and an offset of 0.25.
    const double side = int(std::ceil(m_size));
    return QRectF((side - m_size) / 2, bleed(m_size) + (side - m_size) / 2, m_size, m_size);
}

void VellumoMark::setLook(const MarkLook &look)
{
    if (look == m_look)
        return;
    m_look = look;
    update();
}

QSize VellumoMark::sizeHint() const
{
    const int side = int(std::ceil(m_size));
    return QSize(side, side + 2 * bleed(m_size));
}

void VellumoMark::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    paintMark(painter, square(), m_look);
}

} // namespace vellumo
