#pragma once

#include "models/Color.h"

#include <QImage>
#include <QList>
#include <QString>
#include <QStringList>

class QByteArray;

// The file and image work of the shot bank, each step a plain function that
// runs on a pool thread and touches no bank state. Paths are made by the bank
// from valid ids only.

namespace vellumo::ShotJobs {

// A newly imported screenshot, or why it was refused.
struct Imported {
    QImage full;
    QImage preview;
    QList<Color> palette;
    QString error; // empty on success
};

// Decodes `bytes` at full and preview size and extracts the palette, then
// writes the bytes unchanged to `path` (folders created as needed, flushed,
// replacing a file of that name). A refusal writes nothing.
Imported importShot(const QByteArray &bytes, const QString &path);

// A preview with its palette; `rebuilt` when it came from the source file
// because the thumbnail was missing or unreadable.
struct Preview {
    QImage image;
    QList<Color> palette;
    bool rebuilt = false;
};

// The preview from the thumbnail file at `thumbPath`, else decoded from the
// source file at `sourcePath` (empty when there is none); a null image when
// neither serves.
Preview loadPreview(const QString &thumbPath, const QString &sourcePath);

// The source file at `sourcePath` decoded at full size; null on any failure.
QImage loadFull(const QString &sourcePath);

// Writes `image` as PNG to `path`, flushed; failures are ignored, since the
// thumbnail is rebuilt from the source at the next start.
void writeThumb(const QImage &image, const QString &path);

// A file of a shot folder: its id (name up to the first ".") and path.
struct StoredFile {
    QString id;
    QString path;
};

// The files in `folder`, not recursively, links followed; the folder is
// created with its parents when missing.
QList<StoredFile> listFolder(const QString &folder);

// Deletes the files, ignoring failures.
void removeFiles(const QStringList &paths);

} // namespace vellumo::ShotJobs
