#include "AppIcon.h"
#include "MainWindow.h"
#include "ui/app/AppEntry.h"
#include "ui/app/PluginRegistry.h"

#include <QApplication>

namespace {

QtMessageHandler g_defaultHandler = nullptr;

// Sessions without a runtime folder (root, containers, a bare X server) get
// Qt's notice that it made one up; the user can do nothing about it.
void quietMessages(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    if (message.startsWith(QLatin1String("QStandardPaths: XDG_RUNTIME_DIR not set")))
        return;
    g_defaultHandler(type, context, message);
}

} // namespace

int main(int argc, char **argv)
{
    g_defaultHandler = qInstallMessageHandler(quietMessages);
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
