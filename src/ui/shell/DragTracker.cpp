/*
 * Keeps the press position and a short queue of timed positions, from which a drag's distance and
 * release speed are computed.
 */
#include "ui/shell/DragTracker.h"

namespace vellumo {

namespace {

// The pointer's recent path over which a release's speed is measured.
constexpr quint64 kVelocityWindowMs = 80;

} // namespace

void DragTracker::press(quint64 timestamp, double y)
{
    m_pressY = y;
    m_samples.clear();
    m_samples.emplace_back(timestamp, y);
}

void DragTracker::move(quint64 timestamp, double y)
{
    m_samples.emplace_back(timestamp, y);
    // Two samples always stay, however old, so a slow drag still has a speed.
    while (m_samples.size() > 2 && m_samples.back().first - m_samples.front().first > kVelocityWindowMs)
        m_samples.pop_front();
}

double DragTracker::distance() const
{
    return m_samples.empty() ? 0 : m_samples.back().second - m_pressY;
}

double DragTracker::velocity() const
{
    if (m_samples.size() < 2)
        return 0;
    const quint64 elapsed = m_samples.back().first - m_samples.front().first;
    if (elapsed == 0)
        return 0;
    // Moving 40 pixels down in 50 ms gives 40 * 1000 / 50 = 800 per second, above the fling speed.
    return (m_samples.back().second - m_samples.front().second) * 1000.0 / double(elapsed);
}

} // namespace vellumo
