/*
 * Adds shared feedback to a Qt button: the input handlers start and end one ripple, which
 * paintFeedback draws over a subclass's fill. Mouse and Space go through the base class, which
 * decides when a click happens; Return and Enter are clicked here. Whether a click flips the
 * checked state is settled in nextCheckState.
 */
#include "ui/design/TapButton.h"

#include "render/PainterStateGuard.h"
#include "ui/design/ControlPaint.h"
#include "ui/design/PressRipple.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

namespace vellumo {

TapButton::TapButton(QWidget *parent, bool selectable)
    : QAbstractButton(parent), m_ripple(new PressRipple(this))
{
    setFocusPolicy(Qt::TabFocus);
    setAttribute(Qt::WA_Hover);
    setCursor(Qt::PointingHandCursor);
    // Without this, setSelected has no effect, since Qt ignores setChecked on a button that is not
    // checkable.
    setCheckable(selectable);
}

TapButton::~TapButton() = default;

void TapButton::paintFeedback(QPainter &painter, const QPainterPath &shape, const QColor &content) const
{
    if (!isEnabled())
        return;
    if (underMouse()) {
        const PainterStateGuard guard(painter);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.fillPath(shape, ControlPaint::hoverVeil());
    }
    m_ripple->paint(painter, shape, content);
}

// A selectable button's state belongs to its screen, which sets it after
// acting on the tap.
void TapButton::nextCheckState()
{
    if (m_togglesOnTap)
        QAbstractButton::nextCheckState();
}

bool TapButton::event(QEvent *event)
{
    switch (event->type()) {
    case QEvent::FocusIn:
    case QEvent::FocusOut:
    case QEvent::EnabledChange:
        update();
        break;
    case QEvent::ApplicationFontChange:
    case QEvent::FontChange:
        updateGeometry();
        update();
        break;
    default:
        break;
    }
    return QAbstractButton::event(event);
}

void TapButton::mousePressEvent(QMouseEvent *event)
{
    // The base runs first because it sets isDown() from hitButton; a press outside the hit area
    // starts no ripple.
    QAbstractButton::mousePressEvent(event);
    if (event->button() == Qt::LeftButton && isDown())
        m_ripple->press(event->position());
}

void TapButton::mouseReleaseEvent(QMouseEvent *event)
{
    // Released before the base call, which emits `clicked` and so runs the connected slots.
    m_ripple->release();
    QAbstractButton::mouseReleaseEvent(event);
}

void TapButton::keyPressEvent(QKeyEvent *event)
{
    const int key = event->key();
    if (!event->isAutoRepeat() && (key == Qt::Key_Space || key == Qt::Key_Return || key == Qt::Key_Enter))
        m_ripple->press(QRectF(rect()).center());
    // A held Return clicks once: its repeats are accepted here without a click and do not reach
    // the base.
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        if (!event->isAutoRepeat())
            click();
        m_ripple->release();
        event->accept();
        return;
    }
    QAbstractButton::keyPressEvent(event);
}

void TapButton::keyReleaseEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Space && !event->isAutoRepeat())
        m_ripple->release();
    QAbstractButton::keyReleaseEvent(event);
}

} // namespace vellumo
