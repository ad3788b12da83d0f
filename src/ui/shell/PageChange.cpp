/*
 * Paints a page change from two still pictures and a list of flights. setProgress() stores the
 * linear progress and asks for a repaint; paintEvent() then works out the upper picture's look
 * from the route and the flights' position from a separate curve.
 */
#include "ui/shell/PageChange.h"

#include "render/PainterStateGuard.h"
#include "ui/shell/Motion.h"

#include <QPainter>

namespace vellumo {

PageChange::PageChange(QWidget *stack, QPixmap lower, QPixmap upper, Route route, bool forward,
                       QList<SharedFlight> flights)
    : QWidget(stack), m_lower(std::move(lower)), m_upper(std::move(upper)), m_route(std::move(route)),
      m_forward(forward), m_flights(std::move(flights)), m_flightCurve(motion::fastOutSlowIn())
{
    // paintEvent() fills the whole rectangle first, as this attribute requires, so Qt need not
    // clear the background.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setGeometry(stack->rect());
}

void PageChange::setProgress(double progress)
{
    m_progress = std::clamp(progress, 0.0, 1.0);
    update();
}

PageLook PageChange::look() const
{
    if (!m_route.incoming)
        return {};
    return m_route.incoming(m_forward ? m_progress : 1 - m_progress, QSizeF(size()));
}

double PageChange::flightT() const
{
    const double eased = m_flightCurve.valueForProgress(m_progress);
    // The eased value is mirrored, not the time as in look(), so a flight starts quickly and lands
    // slowly in both directions.
    return m_forward ? eased : 1 - eased;
}

void PageChange::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), palette().window());
    painter.drawPixmap(0, 0, m_lower);

    const PageLook upper = look();
    if (upper.opacity > 0) {
        const PainterStateGuard guard(painter);
        const QPointF centre = QRectF(rect()).center();
        // Scales about the centre: at scale 0.9 on a page 400 wide, the left edge lands at 200 -
        // 200 * 0.9 = 20.
        painter.translate(centre + upper.offset);
        painter.scale(upper.scale, upper.scale);
        painter.translate(-centre);
        painter.setOpacity(std::clamp(upper.opacity, 0.0, 1.0));
        painter.setRenderHint(QPainter::SmoothPixmapTransform, upper.scale != 1);
        painter.drawPixmap(0, 0, m_upper);
    }

    painter.setRenderHint(QPainter::Antialiasing);
    const double t = flightT();
    for (const SharedFlight &flight : std::as_const(m_flights))
        flight.paint(painter, t, m_forward);
}

} // namespace vellumo
