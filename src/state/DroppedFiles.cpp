#include "state/DroppedFiles.h"

#include <QCollator>
#include <QDir>
#include <QFileInfo>

#include <algorithm>

namespace vellumo {

namespace {

// The extensions the file picker offers.
const QStringList &imageExtensions()
{
    static const QStringList extensions = {
        QStringLiteral("png"),  QStringLiteral("jpg"),  QStringLiteral("jpeg"), QStringLiteral("webp"),
        QStringLiteral("heic"), QStringLiteral("heif"), QStringLiteral("gif"),  QStringLiteral("bmp"),
        QStringLiteral("tif"),  QStringLiteral("tiff"),
    };
    return extensions;
}

// The image files directly inside `folder`, in the order a file manager
// lists them ("shot 2" before "shot 10").
QStringList imagesIn(const QString &folder)
{
    QStringList names = QDir(folder).entryList(QDir::Files | QDir::Readable);
    names.removeIf([](const QString &name) { return !hasImageExtension(name); });
    QCollator order;
    order.setNumericMode(true);
    std::sort(names.begin(), names.end(), order);
    QStringList paths;
    for (const QString &name : std::as_const(names))
        paths.append(QDir(folder).filePath(name));
    return paths;
}

} // namespace

bool hasImageExtension(const QString &fileName)
{
    return imageExtensions().contains(QFileInfo(fileName).suffix(), Qt::CaseInsensitive);
}

DroppedFiles droppedFiles(const QList<QUrl> &urls)
{
    DroppedFiles dropped;
    for (const QUrl &url : urls) {
        if (!url.isLocalFile())
            continue;
        const QString path = url.toLocalFile();
        const QFileInfo info(path);
        if (info.isDir()) {
            const QStringList images = imagesIn(path);
            if (!images.isEmpty() && dropped.folderName.isEmpty())
                dropped.folderName = QDir(path).dirName();
            dropped.paths.append(images);
        } else if (hasImageExtension(path)) {
            dropped.paths.append(path);
        }
    }
    return dropped;
}

} // namespace vellumo
