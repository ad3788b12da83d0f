#pragma once

#include "ui/shell/NavigationStack.h"

#include <QList>
#include <QPixmap>
#include <QPointer>
#include <QRectF>

namespace vellumo {

// One shared element in flight between the lower screen of a change (the
// one beneath in the stack) and the upper one. Its rectangle runs in a
// straight line from the lower element's place (t = 0) to the upper one's
// (t = 1), both in the stack's coordinates.
struct SharedFlight {
    QPointer<QWidget> lower;
    QPointer<QWidget> upper;
    QRectF lowerRect;
    QRectF upperRect;
    // The landing element's picture, drawn when there is no shuttle: scaled
    // by the flight's height, so that text keeps its proportions when the
    // two elements differ in width, and placed by the label's alignment.
    QPixmap picture;
    Qt::Alignment alignment = Qt::AlignHCenter;
    SharedElement::Shuttle shuttle;

    QRectF rectAt(double t) const;
    void paint(QPainter &painter, double t, bool forward) const;
};

// The flights between every tag visible on both screens. The shuttle comes
// from the lower element, which was on screen first; the picture from the
// element the flight lands on (the upper one when going forward).
QList<SharedFlight> findFlights(QWidget *lower, QWidget *upper, const QWidget *stack, bool forward);

// Hides elements for the length of a change without moving their
// neighbours, and shows them again.
class HiddenElements {
public:
    HiddenElements() = default;
    HiddenElements(const HiddenElements &) = delete;
    HiddenElements &operator=(const HiddenElements &) = delete;
    ~HiddenElements() { restore(); }

    void hide(QWidget *element);
    void restore();
    // Lets go of the elements without showing them (they are going away).
    void forget() { m_hidden.clear(); }

private:
    struct Hidden {
        QPointer<QWidget> element;
        bool retained;
    };
    QList<Hidden> m_hidden;
};

} // namespace vellumo
