/*
 * Looks for a parent window afresh on each call and remembers nothing, so two calls may give
 * different windows.
 */
#include "DialogParent.h"

#include <QApplication>
#include <QMainWindow>

namespace vellumo {

QWidget *dialogParent()
{
    if (QWidget *active = QApplication::activeWindow())
        return active;
    for (QWidget *widget : QApplication::topLevelWidgets()) {
        if (qobject_cast<QMainWindow *>(widget) && widget->isVisible())
            return widget;
    }
    return nullptr;
}

} // namespace vellumo
