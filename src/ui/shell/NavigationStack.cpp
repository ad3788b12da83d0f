/*
 * Keeps screens in a list, bottom first, and animates between two of them with drawn pictures
 * instead of the live widgets. push(), replace() and pop() each finish a running change, update
 * the list and call begin(), which lays out the arriving screen, draws both screens and puts a
 * PageChange overlay on top. One animation drives that overlay. Its end, or an early
 * finishAnimation(), removes the overlay, moves focus, announces the new top and closes a screen
 * that has left for good.
 */
#include "ui/shell/NavigationStack.h"

#include "ui/shell/Motion.h"
#include "ui/shell/PageChange.h"
#include "ui/shell/SharedFlight.h"

#include <QApplication>
#include <QLayout>
#include <QPointer>
#include <QResizeEvent>
#include <QVariantAnimation>

namespace vellumo {

namespace {

// Lays out a screen and everything in it now, also while it is hidden, so
// that its elements are measured where they will stand.
void layOut(QWidget *widget)
{
    widget->ensurePolished();
    // Qt holds back resize events while a widget is hidden. Sending the event now and clearing the
    // flag keeps it from being delivered again on show.
    if (widget->testAttribute(Qt::WA_PendingResizeEvent)) {
        QResizeEvent resize(widget->size(), QSize());
        QCoreApplication::sendEvent(widget, &resize);
        widget->setAttribute(Qt::WA_PendingResizeEvent, false);
    }
    // The parent's layout runs before the recursion because it sets the sizes that the children
    // then lay themselves out in.
    if (QLayout *layout = widget->layout())
        layout->activate();
    for (QObject *child : widget->children()) {
        auto *childWidget = qobject_cast<QWidget *>(child);
        if (childWidget && !childWidget->isWindow() && !childWidget->isHidden())
            layOut(childWidget);
    }
}

// Draws `screen` into `picture`, reusing its memory from the last change:
// fresh full-window buffers cost page faults on every change.
const QPixmap &drawInto(QPixmap &picture, QWidget *screen)
{
    const qreal ratio = screen->devicePixelRatioF();
    // The buffer is in device pixels: a 400 x 300 screen at ratio 2 needs 800 x 600.
    const QSize pixels = screen->size() * ratio;
    if (picture.size() != pixels)
        picture = QPixmap(pixels);
    picture.setDevicePixelRatio(ratio);
    // A reused buffer still holds the last change's picture, which would show through wherever the
    // screen paints nothing.
    picture.fill(Qt::transparent);
    screen->render(&picture, QPoint(), QRegion(), QWidget::DrawWindowBackground | QWidget::DrawChildren);
    return picture;
}

} // namespace

Route Route::standard()
{
    Route route;
    route.durationMs = 280;
    route.incoming = [curve = motion::easeOutCubic()](double t, QSizeF size) {
        const double e = curve.valueForProgress(t);
        // On a screen 1000 high the page starts transparent and 24 pixels low, and ends opaque at
        // its place.
        return PageLook{e, QPointF(0, (1 - e) * 0.024 * size.height()), 1};
    };
    return route;
}

struct NavigationStack::Private {
    enum class Kind { push, replace, pop };

    struct Entry {
        // A screen deleted from outside leaves an entry with a null pointer; top() and depth()
        // skip such entries.
        QPointer<QWidget> screen;
        Route route;
        // Where keyboard focus was when the screen was covered.
        QPointer<QWidget> focus;
    };

    explicit Private(NavigationStack *stack) : q(stack) {}

    NavigationStack *q;
    QList<Entry> entries;

    // The running change, if any.
    bool running = false;
    Kind kind = Kind::push;
    // `lower` and `upper` follow the stacking, not the direction: a push or replace brings `upper`
    // in, a pop uncovers `lower`.
    QPointer<QWidget> lower;
    QPointer<QWidget> upper;
    HiddenElements hidden;
    QPointer<PageChange> overlay;
    QVariantAnimation animation;
    // Kept between changes, so that each change draws into warm memory.
    QPixmap lowerPicture;
    QPixmap upperPicture;

    void adopt(QWidget *screen);
    void close(QWidget *screen);
    static QWidget *focusIn(QWidget *screen);
    static void focusScreen(QWidget *screen, QWidget *remembered);
    void begin(Kind change, QWidget *from, QWidget *to, const Route &route);

    bool holds(const QWidget *screen) const
    {
        return std::any_of(entries.cbegin(), entries.cend(),
                           [screen](const Entry &entry) { return entry.screen == screen; });
    }

    QWidget *top() const
    {
        for (auto it = entries.crbegin(); it != entries.crend(); ++it) {
            if (it->screen)
                return it->screen;
        }
        return nullptr;
    }
};

NavigationStack::NavigationStack(QWidget *parent) : QWidget(parent), d(std::make_unique<Private>(this))
{
    // The animation runs linearly from 0 to 1; easing is left to the route.
    d->animation.setStartValue(0.0);
    d->animation.setEndValue(1.0);
    connect(&d->animation, &QVariantAnimation::valueChanged, this, [this](const QVariant &value) {
        if (d->overlay)
            d->overlay->setProgress(value.toDouble());
    });
    connect(&d->animation, &QVariantAnimation::finished, this, &NavigationStack::finishAnimation);
}

NavigationStack::~NavigationStack()
{
    // Stopping here bypasses finishAnimation(), so no focus moves and no signal goes out while the
    // stack is being destroyed.
    d->animation.stop();
    d->hidden.forget();
}

NavigationStack *NavigationStack::of(const QWidget *widget)
{
    // The search starts at the parent, so asking about a stack itself finds the one around it, if
    // any.
    for (QWidget *w = widget ? widget->parentWidget() : nullptr; w; w = w->parentWidget()) {
        if (auto *stack = qobject_cast<NavigationStack *>(w))
            return stack;
    }
    return nullptr;
}

void NavigationStack::setRoot(QWidget *screen)
{
    finishAnimation();
    const auto previous = d->entries;
    // The list is emptied before the old screens close, because close() emits screenClosed and its
    // receivers should already see them gone. A null `screen` leaves the stack empty.
    d->entries.clear();
    for (const Private::Entry &entry : previous) {
        if (entry.screen && entry.screen != screen)
            d->close(entry.screen);
    }
    if (!screen) {
        Q_EMIT topChanged(nullptr);
        return;
    }
    d->adopt(screen);
    d->entries.append({screen, Route(), {}});
    screen->show();
    screen->raise();
    Private::focusScreen(screen, nullptr);
    Q_EMIT topChanged(screen);
}

void NavigationStack::push(QWidget *screen, const Route &route)
{
    // Tested before finishAnimation(), so a call that is ignored does not cut a running change
    // short.
    if (!screen || d->holds(screen))
        return;
    finishAnimation();
    // Read after finishAnimation(), whose signals may have changed the stack.
    QWidget *below = top();
    if (!below) {
        setRoot(screen);
        return;
    }
    d->entries.last().focus = Private::focusIn(below);
    d->adopt(screen);
    d->entries.append({screen, route, {}});
    d->begin(Private::Kind::push, below, screen, route);
}

void NavigationStack::replace(QWidget *screen, const Route &route)
{
    if (!screen || d->holds(screen))
        return;
    finishAnimation();
    QWidget *old = top();
    if (!old) {
        setRoot(screen);
        return;
    }
    d->adopt(screen);
    // The old screen loses its entry at once and lives on as `lower` until finishAnimation()
    // closes it.
    d->entries.last() = {screen, route, {}};
    d->begin(Private::Kind::replace, old, screen, route);
}

void NavigationStack::pop()
{
    finishAnimation();
    if (depth() <= 1)
        return;
    // Drops entries of deleted screens above the living top. The depth check guarantees that the
    // loop meets a living one.
    while (!d->entries.last().screen)
        d->entries.removeLast();
    // Taken off before begin(), so that top() there already names the screen being uncovered.
    const Private::Entry leaving = d->entries.takeLast();
    d->begin(Private::Kind::pop, top(), leaving.screen, leaving.route);
}

QWidget *NavigationStack::top() const
{
    return d->top();
}

int NavigationStack::depth() const
{
    return int(std::count_if(d->entries.cbegin(), d->entries.cend(),
                             [](const Private::Entry &entry) { return !entry.screen.isNull(); }));
}

bool NavigationStack::isAnimating() const
{
    return d->running;
}

void NavigationStack::finishAnimation()
{
    if (!d->running)
        return;
    // Cleared first, so that a nested call returns at once instead of ending the same change
    // twice.
    d->running = false;
    d->animation.stop();
    delete d->overlay;
    d->hidden.restore();

    // Copies, because a receiver of topChanged may start another change and overwrite the members.
    QPointer<QWidget> lower = d->lower;
    QPointer<QWidget> upper = d->upper;
    d->lower = nullptr;
    d->upper = nullptr;
    const bool popping = d->kind == Private::Kind::pop;
    QWidget *arrived = popping ? lower : upper;
    QPointer<QWidget> leaving = popping ? upper : lower;
    // Focus moves before the leaving screen is hidden; hiding a focused widget would make Qt
    // choose a new one itself.
    if (arrived) {
        arrived->raise();
        QWidget *remembered = popping && !d->entries.isEmpty() ? d->entries.last().focus.data() : nullptr;
        Private::focusScreen(arrived, remembered);
    }
    if (leaving)
        leaving->hide();

    // The new top is announced before the old screen goes, so that either
    // signal may start the next change.
    const bool closing = d->kind != Private::Kind::push;
    // A receiver may delete the stack, so `self` is checked before `d` is touched again. After a
    // push the covered screen stays, merely hidden.
    const QPointer<NavigationStack> self(this);
    Q_EMIT topChanged(top());
    if (self && closing && leaving)
        d->close(leaving);
}

void NavigationStack::whenClosed(QWidget *screen, QObject *context, std::function<void()> callback)
{
    if (!screen || !callback)
        return;
    // The handler must disconnect itself, yet its connection exists only once connect() has
    // returned; the shared pointer lets it reach the handle later.
    auto connection = std::make_shared<QMetaObject::Connection>();
    *connection = connect(this, &NavigationStack::screenClosed, context ? context : this,
                          [target = QPointer<QWidget>(screen), connection, callback](QWidget *closed) {
                              // While the target lives, other screens' closings are passed over.
                              // If it was deleted some other way, the next closing removes the
                              // connection without a callback.
                              if (target && closed != target)
                                  return;
                              QObject::disconnect(*connection);
                              if (target)
                                  callback();
                          });
}

void NavigationStack::resizeEvent(QResizeEvent *event)
{
    // The running change was drawn and measured for the old size, so it ends before the screens
    // are resized. Hidden screens are resized too, ready to be uncovered.
    finishAnimation();
    for (const Private::Entry &entry : std::as_const(d->entries)) {
        if (entry.screen)
            entry.screen->setGeometry(rect());
    }
    QWidget::resizeEvent(event);
}

void NavigationStack::Private::adopt(QWidget *screen)
{
    // setParent() hides a widget, so a screen already in the stack is not reparented; callers show
    // it afterwards.
    if (screen->parentWidget() != q)
        screen->setParent(q);
    screen->setGeometry(q->rect());
}

void NavigationStack::Private::close(QWidget *screen)
{
    screen->hide();
    // Emitted while the screen still exists, so receivers can use the pointer.
    Q_EMIT q->screenClosed(screen);
    screen->deleteLater();
}

QWidget *NavigationStack::Private::focusIn(QWidget *screen)
{
    QWidget *focus = QApplication::focusWidget();
    // When the application's focus is elsewhere, the screen's own focusWidget() still names the
    // child that last had it.
    return focus && screen->isAncestorOf(focus) ? focus : screen->focusWidget();
}

void NavigationStack::Private::focusScreen(QWidget *screen, QWidget *remembered)
{
    // The remembered control may have been moved or hidden meanwhile; then the screen itself takes
    // focus.
    if (remembered && screen->isAncestorOf(remembered) && remembered->isVisibleTo(screen))
        remembered->setFocus(Qt::OtherFocusReason);
    else
        screen->setFocus(Qt::OtherFocusReason);
}

void NavigationStack::Private::begin(Kind change, QWidget *from, QWidget *to, const Route &route)
{
    const bool forward = change != Kind::pop;
    running = true;
    kind = change;
    lower = from;
    upper = to;

    // The screen coming into view stands at its place under the drawing of
    // the change, so that it is laid out as it will show.
    QWidget *arriving = forward ? upper : lower;
    arriving->setGeometry(q->rect());
    arriving->show();
    if (forward)
        upper->raise();
    else
        lower->stackUnder(upper);
    // Must precede findFlights(), which needs the elements at their final places.
    layOut(arriving);

    const QList<SharedFlight> flights = findFlights(lower, upper, q, forward);
    // The elements are hidden before the screens are drawn below, so the pictures do not show them
    // a second time beside their flights.
    for (const SharedFlight &flight : flights) {
        hidden.hide(flight.lower);
        hidden.hide(flight.upper);
    }

    overlay = new PageChange(q, drawInto(lowerPicture, lower), drawInto(upperPicture, upper), route, forward,
                             flights);
    overlay->show();
    overlay->raise();

    int duration = route.durationMs;
    // Less motion means a quarter of the time: 280 ms becomes 70. Integer division turns anything
    // under 4 ms into 0, which ends the change at once below.
    if (motion::reduced())
        duration /= 4;
    if (duration <= 0) {
        overlay->setProgress(1);
        // This emits topChanged before begin() returns, and a receiver may start another change or
        // delete the stack, so nothing may follow it.
        q->finishAnimation();
        return;
    }
    animation.setDuration(duration);
    animation.start();
}

} // namespace vellumo
