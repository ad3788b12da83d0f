#include "AppIcon.h"
#include "MainWindow.h"
#include "QuietMessages.h"
#include "SingleInstance.h"
#include "TestProbe.h"
#include "services/Folders.h"
#include "services/MemoryReuse.h"
#include "ui/app/AppEntry.h"
#include "ui/app/PluginRegistry.h"

#include <QApplication>

#include <cstdio>

int main(int argc, char **argv)
{
    vellumo::keepFreedMemoryForReuse();
    vellumo::quietRuntimeFolderNotice();
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Vellumo"));
    QApplication::setOrganizationDomain(QStringLiteral("vellumo.app"));
    QApplication::setDesktopFileName(QStringLiteral("vellumo"));
    QApplication::setQuitOnLastWindowClosed(true);

    // A second copy would save over the projects of the first: it brings the
    // running window to the front instead.
    const QString data = vellumo::StandardFolders().data();
    vellumo::SingleInstance instance(data);
    if (!instance.acquire()) {
        if (instance.wakeOwner())
            return 0;
        // The command line holds the folder only for one write, and has let
        // it go by the time an owner would have answered.
        if (!instance.acquire()) {
            std::fprintf(
                stderr,
                "vellumo: another copy of Vellumo is using %s but does not answer; close it and start "
                "again.\n",
                qPrintable(data));
            return 1;
        }
    }

    QApplication::setWindowIcon(vellumo::appIcon());
    vellumo::MainWindow window(vellumo::startVellumo(&instance.lock()), vellumo::PluginRegistry::shared());
    QObject::connect(&instance, &vellumo::SingleInstance::raiseRequested, &window,
                     &vellumo::MainWindow::bringToFront);
    window.show();
    vellumo::startTestProbe();
    return QApplication::exec();
}
