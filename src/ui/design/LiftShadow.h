#pragma once

#include <QImage>
#include <QSizeF>

class QPainter;
class QRectF;

namespace vellumo {

// The VT::lift(k) shadow of one rounded box, drawn once into an image and
// reused while the box keeps its size: cards, buttons and the canvas cast the
// same shadow on every repaint.
class LiftShadow final {
public:
    LiftShadow(double k, double radius) : m_k(k), m_radius(radius) {}

    // Paints the shadow of a box at `box` (in the painter's units).
    void paint(QPainter &painter, const QRectF &box, double devicePixelRatio);

private:
    double m_k;
    double m_radius;
    QImage m_image;
    QSizeF m_box;
};

} // namespace vellumo
