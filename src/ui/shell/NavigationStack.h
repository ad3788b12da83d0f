#pragma once

#include <QPointF>
#include <QSizeF>
#include <QString>
#include <QWidget>

#include <functional>
#include <memory>

class QPainter;
class QRectF;

namespace vellumo {

// How a screen comes in: its look at progress e in 0..1 of the change (after
// the route's own easing), relative to its resting place.
struct PageLook {
    double opacity = 1;
    QPointF offset; // logical pixels
    double scale = 1;
};

// A page change: how long it takes and how the incoming screen looks along
// the way (the outgoing one stays in place underneath). Going back plays
// the same route in reverse.
struct Route {
    int durationMs = 300;
    // Given the change's linear progress t in 0..1 and the screen's size.
    std::function<PageLook(double t, QSizeF size)> incoming;

    // The default push: a short fade and rise.
    static Route standard();
};

// Marks widgets as shared elements: during a page change, an element of the
// outgoing screen flies to the visible element with the same tag on the
// incoming screen, along a straight line, while both real widgets are hidden.
// By default a flight shows the destination widget's picture scaled into the
// flying rectangle; a shuttle paints the flight itself.
namespace SharedElement {

// Paints a flight into `rect` (the interpolated rectangle in the stack's
// coordinates) at flight progress t (0 at the source, 1 at the destination;
// when going back the flight runs from 1 to 0). `forward` is false when
// popping.
using Shuttle = std::function<void(QPainter &painter, const QRectF &rect, double t, bool forward)>;

void setTag(QWidget *widget, const QString &tag);
QString tag(const QWidget *widget);
// The shuttle is taken from the outgoing screen's element when pushing and
// from the incoming screen's when popping, i.e. always from the element that
// started the flight first.
void setShuttle(QWidget *widget, Shuttle shuttle);
Shuttle shuttle(const QWidget *widget);

} // namespace SharedElement

// A stack of full-window screens. The top screen fills the stack; the others
// are hidden but kept. Changes animate by their route, with shared-element
// flights drawn above both screens; a change asked for during another one
// finishes the running one first. The stack owns its screens.
class NavigationStack final : public QWidget {
    Q_OBJECT

public:
    explicit NavigationStack(QWidget *parent = nullptr);
    ~NavigationStack() override;

    // The stack that holds `widget`, or null.
    static NavigationStack *of(const QWidget *widget);

    // The first screen, shown without a change.
    void setRoot(QWidget *screen);
    void push(QWidget *screen, const Route &route = Route::standard());
    // Replaces the top screen; the old one stays still under the change and is
    // deleted when it ends.
    void replace(QWidget *screen, const Route &route);
    // Removes the top screen (deleted once its change ends); the root stays.
    void pop();

    QWidget *top() const;
    int depth() const;
    bool isAnimating() const;
    // Ends a running change at once, as if its time had passed.
    void finishAnimation();

    // Calls `callback` once `screen` has left the stack (popped or replaced,
    // after its change), unless `context` is gone by then.
    void whenClosed(QWidget *screen, QObject *context, std::function<void()> callback);

Q_SIGNALS:
    // After a change has fully ended (or at once without a change).
    void topChanged(QWidget *top);
    // A screen has left the stack; it is deleted once control returns to the
    // event loop.
    void screenClosed(QWidget *screen);

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    struct Private;
    std::unique_ptr<Private> d;
};

} // namespace vellumo
