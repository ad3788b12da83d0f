#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QPointF>
#include <QTimer>

class QColor;
class QPainter;
class QPainterPath;
class QWidget;

namespace vellumo {

// The press feedback of the theme: a ripple spreading from the press point
// with a sparkle texture, fading once the press ends. The owning control
// reports presses and paints the ripple over its fill.
class PressRipple final : public QObject {
    Q_OBJECT

public:
    explicit PressRipple(QWidget *owner);

    void press(QPointF at);
    void release();

    bool isActive() const { return m_active; }

    // Paints the ripple clipped to `shape`, in `color` at the ripple's strength.
    void paint(QPainter &painter, const QPainterPath &shape, const QColor &color) const;

private:
    void tick();

    QWidget *m_owner;
    QTimer m_timer;
    QElapsedTimer m_clock;
    QPointF m_center;
    qint64 m_releasedAt = -1;
    quint32 m_seed = 0;
    bool m_active = false;
};

} // namespace vellumo
