#pragma once

class QWidget;

namespace vellumo {

// The window the plug-ins' dialogs open over: the active window, else the
// first visible main window, else none (the dialog then stands alone).
QWidget *dialogParent();

} // namespace vellumo
