/*
 * Watches the application's events and records in each window whether focus rings show. The state
 * is the window attribute WA_KeyboardFocusChange, which ControlPaint::showsFocusRing reads when a
 * control paints. The filter only observes: it returns false on every path, so keys and clicks
 * still reach their targets.
 */
#include "ui/design/KeyboardFocus.h"

#include <QApplication>
#include <QKeyEvent>
#include <QWidget>

namespace vellumo {

namespace {

bool movesFocus(int key)
{
    switch (key) {
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_Home:
    case Qt::Key_End:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
        return true;
    default:
        return false;
    }
}

// Sets whether `window` shows focus rings and repaints the control that has
// focus, whose ring comes or goes.
void showRings(QWidget *window, bool show)
{
    // Returning early when nothing changes spares a repaint on each further key or click.
    if (window->testAttribute(Qt::WA_KeyboardFocusChange) == show)
        return;
    window->setAttribute(Qt::WA_KeyboardFocusChange, show);
    if (QWidget *focus = QApplication::focusWidget(); focus && focus->window() == window)
        focus->update();
}

} // namespace

void KeyboardFocus::install(QApplication &application)
{
    // The filter is a direct child of the application, which both marks it as installed and ties
    // its lifetime to the application.
    if (application.findChild<KeyboardFocus *>(QString(), Qt::FindDirectChildrenOnly))
        return;
    application.installEventFilter(new KeyboardFocus(&application));
}

bool KeyboardFocus::eventFilter(QObject *watched, QEvent *event)
{
    const QEvent::Type type = event->type();
    if (type != QEvent::MouseButtonPress && type != QEvent::MouseButtonDblClick && type != QEvent::KeyPress)
        return false;
    auto *widget = qobject_cast<QWidget *>(watched);
    if (!widget)
        return false;
    if (type == QEvent::KeyPress) {
        // Other keys, such as letters, leave the rings as they are.
        if (movesFocus(static_cast<QKeyEvent *>(event)->key()))
            showRings(widget->window(), true);
    } else {
        showRings(widget->window(), false);
    }
    return false;
}

} // namespace vellumo
