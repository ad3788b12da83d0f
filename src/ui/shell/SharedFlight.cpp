/*
 * Pairs the shared elements of two screens and draws them between their two places. findFlights()
 * matches elements by tag and records both rectangles, plus either a shuttle or a picture of the
 * destination. SharedFlight::paint() draws from that record at a given progress, while
 * HiddenElements keeps the real widgets out of sight and later puts them back.
 */
#include "ui/shell/SharedFlight.h"

#include "render/PainterStateGuard.h"

#include <QHash>
#include <QLabel>
#include <QPainter>

namespace vellumo {

namespace {

double lerp(double a, double b, double t)
{
    return a + (b - a) * t;
}

// The first element of each tag that shows when `screen` does.
QHash<QString, QWidget *> elementsOf(QWidget *screen)
{
    QHash<QString, QWidget *> found;
    const auto widgets = screen->findChildren<QWidget *>();
    for (QWidget *widget : widgets) {
        const QString tag = SharedElement::tag(widget);
        if (!tag.isEmpty() && !found.contains(tag) && widget->isVisibleTo(screen))
            found.insert(tag, widget);
    }
    return found;
}

// The element's own drawing on a clear ground; a plain grab would fill it
// with the window colour.
QPixmap pictureOf(QWidget *element)
{
    const qreal ratio = element->devicePixelRatioF();
    QPixmap picture(element->size() * ratio);
    picture.setDevicePixelRatio(ratio);
    picture.fill(Qt::transparent);
    element->render(&picture, QPoint(), QRegion(), QWidget::DrawChildren);
    return picture;
}

Qt::Alignment alignmentOf(const QWidget *element)
{
    const auto *label = qobject_cast<const QLabel *>(element);
    // A label's text sits at one side of its box, so its alignment decides which edge the scaled
    // picture follows.
    return label ? label->alignment() & Qt::AlignHorizontal_Mask : Qt::AlignHCenter;
}

QRectF rectIn(const QWidget *element, const QWidget *stack)
{
    return QRectF(element->mapTo(stack, QPoint(0, 0)), QSizeF(element->size()));
}

} // namespace

QRectF SharedFlight::rectAt(double t) const
{
    // Interpolates the two corners separately, so position and size change together: a left edge
    // going from 10 to 110 is at 35 when t is 0.25.
    return QRectF(
        QPointF(lerp(lowerRect.left(), upperRect.left(), t), lerp(lowerRect.top(), upperRect.top(), t)),
        QPointF(lerp(lowerRect.right(), upperRect.right(), t),
                lerp(lowerRect.bottom(), upperRect.bottom(), t)));
}

void SharedFlight::paint(QPainter &painter, double t, bool forward) const
{
    const QRectF rect = rectAt(t);
    const PainterStateGuard guard(painter);
    if (shuttle) {
        shuttle(painter, rect, t, forward);
    } else if (!picture.isNull() && picture.height() > 0) {
        const QSizeF size = picture.deviceIndependentSize();
        // Scaled by height alone to keep the proportions, so the picture may be wider or narrower
        // than the rectangle. A picture of 100 x 20 in a rectangle of 60 x 30 is drawn at 150 x
        // 30, and the alignment places the difference.
        const QSizeF drawn = size * (rect.height() / size.height());
        double left = rect.center().x() - drawn.width() / 2;
        if (alignment & (Qt::AlignLeft | Qt::AlignJustify))
            left = rect.left();
        else if (alignment & Qt::AlignRight)
            left = rect.right() - drawn.width();
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.drawPixmap(QRectF(QPointF(left, rect.top()), drawn), picture, QRectF(picture.rect()));
    }
}

QList<SharedFlight> findFlights(QWidget *lower, QWidget *upper, const QWidget *stack, bool forward)
{
    QList<SharedFlight> flights;
    if (!lower || !upper)
        return flights;
    const auto lowerElements = elementsOf(lower);
    const auto upperElements = elementsOf(upper);
    // Tags found on one screen only make no flight. QHash has no fixed order, so neither has the
    // drawing of flights that overlap.
    for (auto it = lowerElements.cbegin(); it != lowerElements.cend(); ++it) {
        QWidget *to = upperElements.value(it.key());
        if (!to)
            continue;
        SharedFlight flight;
        flight.lower = it.value();
        flight.upper = to;
        flight.lowerRect = rectIn(it.value(), stack);
        flight.upperRect = rectIn(to, stack);
        // The lower screen is the outgoing one on a push and the incoming one on a pop, so its
        // element supplies the shuttle in both directions.
        flight.shuttle = SharedElement::shuttle(it.value());
        if (!flight.shuttle) {
            // The destination depends on the direction: the upper element on a push or replace,
            // the lower one on a pop.
            QWidget *landing = forward ? to : it.value();
            flight.picture = pictureOf(landing);
            flight.alignment = alignmentOf(landing);
        }
        flights.append(flight);
    }
    return flights;
}

void HiddenElements::hide(QWidget *element)
{
    QSizePolicy policy = element->sizePolicy();
    m_hidden.append({element, policy.retainSizeWhenHidden()});
    // Set before hide(), so that the layout keeps the element's place and its neighbours do not
    // move. The earlier setting is saved for restore().
    policy.setRetainSizeWhenHidden(true);
    element->setSizePolicy(policy);
    element->hide();
}

void HiddenElements::restore()
{
    for (const Hidden &hidden : std::as_const(m_hidden)) {
        if (!hidden.element)
            continue;
        // Shown before the old policy returns, so the element is at no point hidden without its
        // place being kept.
        hidden.element->show();
        QSizePolicy policy = hidden.element->sizePolicy();
        policy.setRetainSizeWhenHidden(hidden.retained);
        hidden.element->setSizePolicy(policy);
    }
    m_hidden.clear();
}

} // namespace vellumo
