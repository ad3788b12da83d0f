#pragma once

#include <QWidget>

namespace vellumo {

// The narrow layout's handle on top of the inspector: an area 18 high across
// the whole width with a centred 36 x 4 pill in `raisedHigh`. A vertical drag
// reports how far the pointer has moved since the press (down is positive).
class ResizeGrip final : public QWidget {
    Q_OBJECT

public:
    static constexpr int kHeight = 18;

    explicit ResizeGrip(QWidget *parent = nullptr);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

Q_SIGNALS:
    void dragStarted();
    void dragged(double distance);

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    double m_pressY = 0;
    bool m_dragging = false;
};

} // namespace vellumo
