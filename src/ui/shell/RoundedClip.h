#pragma once

#include <QColor>
#include <QGraphicsEffect>
#include <QRegion>
#include <QSize>

#include <functional>
#include <vector>

namespace vellumo {

// Draws a widget and its content through rounded top corners of `radius`
// with anti-aliasing, for a panel that rises from the bottom edge (a sheet,
// the page strip). The content itself should be masked to `touchedRegion`:
// the window behind does not paint under an opaque widget, so the pixels
// the corners cover only in part get the ground the panel stands on
// (`backdrop`, asked at every paint) before the content is blended onto them.
class RoundedClip final : public QGraphicsEffect {
public:
    RoundedClip(QObject *parent, int radius, std::function<QColor()> backdrop);

    // Every pixel of a box of `size` that the rounded shape touches.
    QRegion touchedRegion(QSize size) const;

protected:
    void draw(QPainter *painter) override;

private:
    // Along the corners, row by row from the top: the first column the
    // rounded shape touches and the first it covers fully.
    struct CornerRow {
        int touched;
        int covered;
    };

    QRegion edgeRegion(QSize size) const;

    int m_radius;
    std::function<QColor()> m_backdrop;
    std::vector<CornerRow> m_rows;
};

} // namespace vellumo
