#pragma once

#include <QList>

class QWidget;

namespace vellumo {

// The controls inside `root` that Tab visits, in the order they show: row by
// row from the top, each row from the left. A control that lends its focus
// to another, and `root` itself, are left out.
QList<QWidget *> controlsInReadingOrder(const QWidget *root);

} // namespace vellumo
