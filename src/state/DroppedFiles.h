#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QUrl>

namespace vellumo {

// What a drag or the clipboard carries that an import can take: the local
// image files among `urls`, in the order given, a folder standing for the
// image files directly inside it, by name (its subfolders are not looked
// into). A file counts by its name's extension (PNG, JPEG, WebP, HEIC, GIF,
// BMP, TIFF); whether it really is an image is for the import to find.
// Remote URLs, other files and folders without images give nothing.
//
// Reads no file: only names, and the names in a dropped folder.
struct DroppedFiles {
    QStringList paths;
    // The name of the first folder that gave images, else empty: what a new
    // project made of the drop is called.
    QString folderName;

    bool isEmpty() const { return paths.isEmpty(); }
};

DroppedFiles droppedFiles(const QList<QUrl> &urls);

// Whether `fileName` ends in an image extension.
bool hasImageExtension(const QString &fileName);

} // namespace vellumo
