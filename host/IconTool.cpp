/*
 * Renders the application icon once per installed size and saves each as a PNG under the folder
 * given as the only argument, stopping with exit status 1 at the first failure.
 */
#include "AppIcon.h"
#include "QuietMessages.h"

#include <QDir>
#include <QGuiApplication>

#include <cstdio>

// Writes the application icon into a hicolor theme tree:
// OUT/{size}x{size}/apps/vellumo.png for every installed size.
int main(int argc, char **argv)
{
    if (argc != 2) {
        std::fputs("usage: vellumo-icon OUT\n", stderr);
        return 2;
    }
    // Must be set before the QGuiApplication is built, which picks its platform then; offscreen
    // needs no display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    vellumo::quietRuntimeFolderNotice();
    QGuiApplication app(argc, argv);
    const QDir out(QString::fromLocal8Bit(argv[1]));
    for (int size : vellumo::kAppIconSizes) {
        const QString folder = QStringLiteral("%1x%1/apps").arg(size);
        const QString path = out.filePath(folder + QStringLiteral("/vellumo.png"));
        if (!out.mkpath(folder) || !vellumo::paintAppIcon(size).save(path, "PNG")) {
            std::fprintf(stderr, "vellumo-icon: cannot write %s\n", qPrintable(path));
            return 1;
        }
    }
    return 0;
}
