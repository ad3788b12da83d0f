/*
 * Sets up the application's window around the root widget and leaves the decision about closing to
 * that root. The constructor takes over the root, sets the window's place and then registers the
 * plug-ins.
 */
#include "MainWindow.h"

#include "GeneratedPlugins.h"
#include "WindowPlacement.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QScreen>

namespace vellumo {

MainWindow::MainWindow(QWidget *root, PluginRegistry &registry)
{
    setObjectName(QStringLiteral("VellumoMainWindow"));
    setCentralWidget(root);
    placeWindow();
    RegisterGeneratedPlugins(registry);
    setWindowTitle(QStringLiteral("Vellumo"));
}

void MainWindow::bringToFront()
{
    // Clears only the minimised flag, so a maximised window comes back maximised.
    setWindowState((windowState() & ~Qt::WindowMinimized) | Qt::WindowActive);
    show();
    raise();
    activateWindow();
}

// The root may first write what is not saved yet, or ask, and then close the
// window itself.
void MainWindow::closeEvent(QCloseEvent *event)
{
    // Sent synchronously, so the root's accept or ignore is already in `event` on return.
    if (QWidget *root = centralWidget())
        QCoreApplication::sendEvent(root, event);
}

void MainWindow::placeWindow()
{
    setMinimumSize(kMinimumContentSize);
    QScreen *screen = this->screen();
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    if (!screen)
        return;
    setGeometry(placeContent(screen->availableGeometry()));
}

} // namespace vellumo
