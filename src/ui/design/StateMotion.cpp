/*
 * Keeps the wanted state apart from the eased value on its way there. setOn records the state and
 * starts an animation from the current value; each tick stores the new value, repaints the owner
 * and emits stepped.
 */
#include "ui/design/StateMotion.h"

#include "ui/design/VT.h"

#include <QVariantAnimation>
#include <QWidget>

#include <cmath>

namespace vellumo {

StateMotion::StateMotion(QWidget *owner, bool on)
    : QObject(owner), m_owner(owner), m_animation(new QVariantAnimation(this)), m_on(on), m_value(on ? 1 : 0)
{
    m_animation->setEasingCurve(VT::motionCurve());
    connect(m_animation, &QVariantAnimation::valueChanged, this, [this](const QVariant &value) {
        m_value = value.toDouble();
        m_owner->update();
        Q_EMIT stepped(m_value);
    });
}

void StateMotion::setOn(bool on)
{
    if (on == m_on)
        return;
    m_on = on;
    const double target = on ? 1 : 0;
    // Stopping comes before the hidden case as well, so an earlier run cannot overwrite the value
    // set there.
    m_animation->stop();
    if (!m_owner->isVisible()) {
        m_value = target;
        m_owner->update();
        Q_EMIT stepped(m_value);
        return;
    }
    // A reversal midway takes only the part of the time the way back needs.
    m_animation->setDuration(std::max(1, int(std::lround(VT::motionMs * std::abs(target - m_value)))));
    m_animation->setStartValue(m_value);
    m_animation->setEndValue(target);
    m_animation->start();
}

bool StateMotion::isRunning() const
{
    return m_animation->state() == QAbstractAnimation::Running;
}

void StateMotion::finish()
{
    if (!isRunning())
        return;
    m_animation->stop();
    m_value = m_on ? 1 : 0;
    m_owner->update();
    Q_EMIT stepped(m_value);
}

} // namespace vellumo
