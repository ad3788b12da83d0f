#include "AppIcon.h"
#include "MainWindow.h"
#include "QuietMessages.h"
#include "ui/app/AppEntry.h"
#include "ui/app/PluginRegistry.h"

#include <QApplication>

int main(int argc, char **argv)
{
    vellumo::quietRuntimeFolderNotice();
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Vellumo"));
    QApplication::setOrganizationDomain(QStringLiteral("vellumo.app"));
    QApplication::setDesktopFileName(QStringLiteral("vellumo"));
    QApplication::setQuitOnLastWindowClosed(true);
    QApplication::setWindowIcon(vellumo::appIcon());

    vellumo::MainWindow window(vellumo::startVellumo(), vellumo::PluginRegistry::shared());
    window.show();
    return QApplication::exec();
}
