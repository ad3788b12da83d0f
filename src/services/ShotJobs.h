#pragma once

#include "models/Color.h"
#include "models/Problem.h"

#include <QImage>
#include <QList>
#include <QString>
#include <QStringList>

class QByteArray;

// The file and image work of the shot bank, each step a plain function that
// runs on a pool thread and touches no bank state. Paths are made by the bank
// from valid ids only.

namespace vellumo::ShotJobs {

// A newly imported screenshot.
struct ImportedShot {
    QImage full;
    QImage preview;
    QList<Color> palette;
};

// The screenshot, or why it was refused.
using Imported = Result<ImportedShot>;

// Decodes `bytes` at full and preview size and extracts the palette, then
// writes the bytes unchanged to `path` (folders created as needed, flushed,
// replacing a file of that name). A refusal writes nothing.
Imported importShot(const QByteArray &bytes, const QString &path);

// A preview with its palette; `rebuilt` when it came from the source file
// because the thumbnail was missing, unreadable or written before decoded
// screenshots were converted to sRGB.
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

// Writes `image` as PNG to `path`, flushed, unless the folder is a link;
// failures are ignored, since the thumbnail is rebuilt from the source at the
// next start.
void writeThumb(const QImage &image, const QString &path);

// A file of a shot folder: its id (name up to the first ".") and path.
struct StoredFile {
    QString id;
    QString path;
};

// The regular files in `folder`, not recursively, links followed; the
// folder is created with its parents when missing. For reading only: what a
// prune may delete comes from `listOwnFiles`.
QList<StoredFile> listFolder(const QString &folder);

// Which names a folder's own files have: shots as `ShotNames::isShotFileName`,
// thumbnails as `ShotNames::isThumbFileName`.
enum class FolderKind { shots, thumbs };

// The files in `folder` that the bank made and only those: regular files
// (no links, folders or FIFOs) named as the bank names them, the id
// normalised. Nothing when `folder` is itself a link or missing.
QList<StoredFile> listOwnFiles(const QString &folder, FolderKind kind);

// Deletes files that `listOwnFiles` gave, checking each again at the moment
// of deletion (through the folder opened without following a link, the file
// looked at without following one): whatever is no longer a regular file of
// the bank's naming stays. Failures are ignored.
void removeOwnFiles(const QList<StoredFile> &files, FolderKind kind);

} // namespace vellumo::ShotJobs
