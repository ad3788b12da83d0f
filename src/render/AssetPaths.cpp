/*
 * Finds the assets folder by climbing from a start folder, unless an override is set. The override
 * is shared by the whole process and guarded by a mutex; search results are not cached.
 */
#include "render/AssetPaths.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QMutex>
#include <QMutexLocker>

namespace vellumo {

namespace {

QMutex &overrideMutex()
{
    static QMutex mutex;
    return mutex;
}

QString &overridePath()
{
    static QString path;
    return path;
}

bool holdsAssets(const QString &candidate)
{
    return QFileInfo(candidate + QStringLiteral("/fonts")).isDir();
}

} // namespace

QString assetsDirectory()
{
    {
        // The inner block releases the lock before the search touches the disk.
        QMutexLocker lock(&overrideMutex());
        if (!overridePath().isEmpty())
            return overridePath();
    }
    if (!QCoreApplication::instance())
        return {};
    return findAssetsDirectory(QCoreApplication::applicationDirPath());
}

QString findAssetsDirectory(const QString &startDirectory)
{
    QDir dir(startDirectory);
    while (true) {
        // Both places are tried at one level before climbing, so the nearest level wins.
        for (const QString &relative : {QStringLiteral("assets"), QStringLiteral("share/vellumo/assets")}) {
            const QString candidate = dir.absoluteFilePath(relative);
            if (holdsAssets(candidate))
                return QDir::cleanPath(candidate);
        }
        if (!dir.cdUp())
            return {};
    }
}

void setAssetsDirectory(const QString &path)
{
    QMutexLocker lock(&overrideMutex());
    // An empty path is kept empty, since QDir would take it as the current directory.
    overridePath() = path.isEmpty() ? QString() : QDir::cleanPath(QDir(path).absolutePath());
}

} // namespace vellumo
