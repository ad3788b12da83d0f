#pragma once

#include "ui/design/TapButton.h"

#include <QImage>

#include <functional>

namespace vellumo {

class StateMotion;

// An s x s tile whose content is clipped to corner radius r. When selected a
// 2-pixel `accent` ring runs along the tile's edge (outer radius r + 3) and
// the content sits 3 inside it, 5 from the edge; unselected, the content
// fills the tile. The change eases over the motion time. The content is
// painted by the screen's function into the rectangle it is given (the
// function is called for the two resting sizes and the result kept).
// `clicked` reports a tap; the tile never changes its own selection.
class SelectionRing final : public TapButton {
    Q_OBJECT

public:
    using ContentPainter = std::function<void(QPainter &, const QRectF &)>;

    static constexpr double kRingWidth = 2;
    static constexpr double kRingGap = 3;

    SelectionRing(bool selected, ContentPainter content, double cornerRadius, int edge,
                  QWidget *parent = nullptr);

    double cornerRadius() const { return m_radius; }
    int edge() const { return m_edge; }

    void setContent(ContentPainter content);
    // Drops the kept drawing, for content that changed with the same painter.
    void invalidateContent();

    // Where the content shows now (the inset eases with the selection).
    QRectF contentRect() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent *event) override;
    void checkStateSet() override;

private:
    QImage contentImage(QSize size, double devicePixelRatio);

    StateMotion *m_motion;
    ContentPainter m_content;
    double m_radius;
    int m_edge;
    QImage m_cachedUnselected;
    QImage m_cachedSelected;
};

} // namespace vellumo
