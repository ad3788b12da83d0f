#pragma once

#include "ui/shell/NavigationStack.h"
#include "ui/shell/SharedFlight.h"

#include <QEasingCurve>
#include <QPixmap>

namespace vellumo {

// Draws a running page change over the whole stack: the lower screen as it
// was, the upper screen in its route's look, and the shared elements in
// flight above both. It covers the real screens, which take no input until
// the change ends.
class PageChange final : public QWidget {
public:
    PageChange(QWidget *stack, QPixmap lower, QPixmap upper, Route route, bool forward,
               QList<SharedFlight> flights);

    // Linear progress of the change's time, 0 ... 1.
    void setProgress(double progress);
    double progress() const { return m_progress; }

    // The upper screen's look at the current progress.
    PageLook look() const;
    // Flight progress: 0 at the lower screen's elements, 1 at the upper's.
    double flightT() const;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QPixmap m_lower;
    QPixmap m_upper;
    Route m_route;
    bool m_forward;
    QList<SharedFlight> m_flights;
    QEasingCurve m_flightCurve;
    double m_progress = 0;
};

} // namespace vellumo
