#pragma once

#include <QtGlobal>

#include <deque>
#include <utility>

namespace vellumo {

// Follows a vertical drag of the pointer: how far it has gone since the
// press, and how fast it moved over its last 80 ms, which tells a fling
// from a drag that was let go (the sheet and the page strip share it).
// Positions are global logical pixels, times event timestamps in ms.
class DragTracker final {
public:
    // Logical pixels per second; a release faster than this flings.
    static constexpr double kFlingVelocity = 700;

    void press(quint64 timestamp, double y);
    void move(quint64 timestamp, double y);

    // Down is positive.
    double distance() const;
    // Logical pixels per second, down positive; 0 without movement.
    double velocity() const;

private:
    double m_pressY = 0;
    std::deque<std::pair<quint64, double>> m_samples;
};

} // namespace vellumo
