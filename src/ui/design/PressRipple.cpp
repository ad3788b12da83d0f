/*
 * Animates press feedback from a clock that each press restarts. The timer only asks the owner to
 * repaint, and paint() works out size, opacity and sparkles from the elapsed time, so a late frame
 * skips ahead without slowing the ripple. Each press() needs a release(), or the ripple stays and
 * keeps repainting.
 */
#include "ui/design/PressRipple.h"

#include "render/PainterStateGuard.h"

#include <QColor>
#include <QPainter>
#include <QPainterPath>
#include <QWidget>

#include <algorithm>
#include <cmath>

namespace vellumo {

namespace {

constexpr int kFrameMs = 16;
constexpr double kGrowMs = 450;
constexpr double kFadeMs = 300;
constexpr double kMinShownMs = 120; // a quick tap still shows a ripple
constexpr double kStrength = 0.12;
constexpr int kSparkles = 48;

double easeOutCubic(double t)
{
    // Fast at first, then slowing: t = 0.5 gives 1 - 0.125 = 0.875. The clamp holds the result at
    // 1 once the time has run out.
    const double u = 1 - std::clamp(t, 0.0, 1.0);
    return 1 - u * u * u;
}

// A small deterministic sequence for the sparkle positions of one press.
double nextUnit(quint32 &state)
{
    state = state * 1664525u + 1013904223u;
    // The top 24 bits over 2^24 give a value from 0 up to, but not including, 1.
    return double(state >> 8) / double(1u << 24);
}

} // namespace

PressRipple::PressRipple(QWidget *owner) : QObject(owner), m_owner(owner)
{
    m_timer.setInterval(kFrameMs);
    connect(&m_timer, &QTimer::timeout, this, &PressRipple::tick);
}

void PressRipple::press(QPointF at)
{
    m_center = at;
    m_clock.start();
    m_releasedAt = -1;
    m_seed = quint32(at.x() * 131 + at.y() * 977) ^ quint32(m_clock.msecsSinceReference());
    m_active = true;
    m_timer.start();
    m_owner->update();
}

void PressRipple::release()
{
    if (!m_active || m_releasedAt >= 0)
        return;
    // May lie ahead of the clock: a tap let go at 40 ms is stored as 120, so it fades from 120 to
    // 420 ms.
    m_releasedAt = std::max<qint64>(m_clock.elapsed(), qint64(kMinShownMs));
}

void PressRipple::tick()
{
    if (m_releasedAt >= 0 && m_clock.elapsed() > m_releasedAt + kFadeMs) {
        m_active = false;
        m_timer.stop();
    }
    // Also runs on the last tick, to wipe the faded ripple.
    m_owner->update();
}

void PressRipple::paint(QPainter &painter, const QPainterPath &shape, const QColor &color) const
{
    if (!m_active)
        return;
    const double elapsed = double(m_clock.elapsed());
    double fade = 1;
    if (m_releasedAt >= 0 && elapsed > m_releasedAt)
        fade = 1 - std::clamp((elapsed - double(m_releasedAt)) / kFadeMs, 0.0, 1.0);
    // A released ripple hurries to its full size while it fades.
    const double growth =
        m_releasedAt >= 0 ? easeOutCubic(elapsed / (kGrowMs * 0.6)) : easeOutCubic(elapsed / kGrowMs);

    const QRectF bounds = shape.boundingRect();
    double reach = 0;
    for (const QPointF corner :
         {bounds.topLeft(), bounds.topRight(), bounds.bottomLeft(), bounds.bottomRight()})
        reach = std::max(reach, std::hypot(corner.x() - m_center.x(), corner.y() - m_center.y()));
    // Grows from a quarter of the distance to the farthest corner up to all of it, so the disc
    // ends up covering the shape.
    const double radius = reach * (0.25 + 0.75 * growth);

    const PainterStateGuard guard(painter);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setClipPath(shape, Qt::IntersectClip);
    painter.setPen(Qt::NoPen);
    QColor fill = color;
    fill.setAlphaF(float(kStrength * fade));
    painter.setBrush(fill);
    painter.drawEllipse(m_center, radius, radius);

    // The sparkle: fine dots that shimmer inside the spreading disc.
    quint32 state = m_seed;
    // Each paint restarts from the same seed and takes three numbers per dot in a fixed order, so
    // a dot keeps its angle and phase between frames.
    for (int i = 0; i < kSparkles; ++i) {
        const double angle = nextUnit(state) * 2 * M_PI;
        // The square root spreads the dots evenly over the disc; without it they would crowd the
        // centre.
        const double distance = std::sqrt(nextUnit(state)) * radius;
        const double phase = nextUnit(state);
        const double shimmer = 0.5 + 0.5 * std::sin(elapsed / 60.0 + phase * 2 * M_PI);
        QColor dot = color;
        dot.setAlphaF(float(std::clamp(kStrength * 1.5 * shimmer * fade, 0.0, 1.0)));
        painter.setBrush(dot);
        painter.drawEllipse(m_center + QPointF(std::cos(angle), std::sin(angle)) * distance, 0.45, 0.45);
    }
}

} // namespace vellumo
