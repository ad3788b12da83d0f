/*
 * Draws a turning arc whose angles come from the time since construction, while the timer only
 * asks for repaints. Showing the widget starts the timer and hiding it stops it. The clock runs on
 * meanwhile, so the arc reappears where it would have been.
 */
#include "ui/design/ProgressSpinner.h"

#include "ui/design/VT.h"

#include <QPainter>

#include <cmath>
#include <numbers>

namespace vellumo {

namespace {

constexpr int kFrameMs = 16;
constexpr double kTurnMs = 1400;   // one full turn of the arc's start
constexpr double kBreathMs = 1333; // the arc grows and shrinks once
constexpr double kMinSweep = 20;   // degrees
constexpr double kMaxSweep = 270;

} // namespace

ProgressSpinner::ProgressSpinner(QWidget *parent) : QWidget(parent)
{
    setFixedSize(kSize, kSize);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    m_timer.setInterval(kFrameMs);
    connect(&m_timer, &QTimer::timeout, this, qOverload<>(&QWidget::update));
    m_clock.start();
}

void ProgressSpinner::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    m_timer.start();
}

void ProgressSpinner::hideEvent(QHideEvent *event)
{
    QWidget::hideEvent(event);
    m_timer.stop();
}

void ProgressSpinner::paintEvent(QPaintEvent *)
{
    const double ms = double(m_clock.elapsed());
    // Goes smoothly from 0 to 1 and back in each period, so the sweep grows from 20 degrees to 270
    // at about 667 ms, then shrinks.
    const double breath = 0.5 - 0.5 * std::cos(2 * std::numbers::pi * std::fmod(ms, kBreathMs) / kBreathMs);
    const double sweep = kMinSweep + (kMaxSweep - kMinSweep) * breath;
    const double start = -360 * std::fmod(ms, kTurnMs) / kTurnMs;

    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(VT::accent, kStroke, Qt::SolidLine, Qt::RoundCap));
    const double inset = kStroke / 2 + 2;
    const QRectF ring = QRectF(rect()).adjusted(inset, inset, -inset, -inset);
    // QPainter takes sixteenths of a degree, counterclockwise when positive, so the negative
    // values turn clockwise.
    painter.drawArc(ring, int(std::lround(start * 16)), int(std::lround(-sweep * 16)));
}

} // namespace vellumo
