#pragma once

#include "models/Color.h"
#include "render/SeededRandom.h"

#include <QBrush>
#include <QColor>
#include <QList>
#include <QPainter>
#include <QPen>
#include <QPointF>
#include <QRectF>

#include <numbers>

// What the painters of a decoration's kinds share. Internal to the
// decoration painter.
namespace vellumo {

class OrnamentField;

namespace decor {

inline constexpr double kPi = std::numbers::pi;

inline double degrees(double radians)
{
    return radians * 180.0 / kPi;
}

// The draws of the generator, the colour chooser and the field the
// ornaments are placed in, shared by every kind. Without a painter the
// ornaments are placed but not drawn.
struct DecorContext {
    QPainter *painter;
    const QRectF &rect;
    const QList<Color> &colors;
    SeededRandom random;
    double s;
    OrnamentField &field;

    double w() const { return rect.width(); }
    double h() const { return rect.height(); }
    // The point at fractions (fx, fy) of the rectangle.
    QPointF at(double fx, double fy) const { return {rect.left() + fx * w(), rect.top() + fy * h()}; }
    QColor pick(qsizetype i) const { return colors[i % colors.size()].toQColor(); }
    double u() { return random.next(); }
};

inline void fillCircle(QPainter &painter, QPointF centre, double radius, const QBrush &brush)
{
    painter.setPen(Qt::NoPen);
    painter.setBrush(brush);
    painter.drawEllipse(centre, radius, radius);
}

inline QPen strokePen(const QColor &color, double width, Qt::PenCapStyle cap)
{
    QPen pen(color, width);
    pen.setCapStyle(cap);
    return pen;
}

} // namespace decor
} // namespace vellumo
