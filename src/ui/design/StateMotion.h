#pragma once

#include <QObject>

class QVariantAnimation;
class QWidget;

namespace vellumo {

// Eases a control between its two looks (0 off, 1 on) over VT::motionMs on
// VT::motionCurve() and repaints the control at every step. A hidden control
// changes at once. A change reversed midway runs back from where it was.
class StateMotion final : public QObject {
    Q_OBJECT

public:
    StateMotion(QWidget *owner, bool on);

    void setOn(bool on);
    bool isOn() const { return m_on; }

    // The eased position between the looks, 0 ... 1.
    double value() const { return m_value; }
    bool isRunning() const;

    // Jumps to the end of a running change.
    void finish();

Q_SIGNALS:
    void stepped(double value);

private:
    QWidget *m_owner;
    QVariantAnimation *m_animation;
    bool m_on;
    double m_value;
};

} // namespace vellumo
