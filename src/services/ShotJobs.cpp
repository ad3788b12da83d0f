#include "services/ShotJobs.h"

#include "services/DurableWrite.h"
#include "services/PaletteExtractor.h"
#include "services/ShotDecoder.h"
#include "services/ShotNames.h"

#include <QBuffer>
#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageWriter>

namespace vellumo::ShotJobs {

namespace {

// Writes through a temporary file that replaces `path` once flushed to disk.
// Gives the reason of a failure, or an empty string. QSaveFile is not used:
// when its buffered data fails to reach a full disk at commit, it can still
// put the cut-off file in place and report success.
QString writeFile(const QString &path, const QByteArray &bytes)
{
    const QString folder = QFileInfo(path).absolutePath();
    if (!QDir().mkpath(folder))
        return QStringLiteral("could not create \"%1\"").arg(folder);
    if (QString error = writeDurably(path, bytes); !error.isEmpty())
        return QStringLiteral("could not be stored in \"%1\": %2").arg(folder, error);
    return QString();
}

QByteArray readFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A preview that cannot be analysed still serves; it just offers no colours.
QList<Color> paletteOf(const QImage &preview)
{
    return PaletteExtractor::extractPalette(preview).colors;
}

} // namespace

Imported importShot(const QByteArray &bytes, const QString &path)
{
    DecodedImage decoded = ShotDecoder::decode(bytes, ShotDecoder::kFullSide);
    if (!decoded.error.isEmpty())
        return {{}, {}, {}, decoded.error};
    const QImage preview = ShotDecoder::shrink(decoded.image);
    ExtractedPalette palette = PaletteExtractor::extractPalette(preview);
    if (!palette.error.isEmpty())
        return {{}, {}, {}, palette.error};
    if (QString error = writeFile(path, bytes); !error.isEmpty())
        return {{}, {}, {}, error};
    return {decoded.image, preview, palette.colors, QString()};
}

Preview loadPreview(const QString &thumbPath, const QString &sourcePath)
{
    if (QFileInfo::exists(thumbPath)) {
        const DecodedImage thumb = ShotDecoder::decode(readFile(thumbPath), ShotDecoder::kPreviewSide);
        if (!thumb.image.isNull())
            return {thumb.image, paletteOf(thumb.image), false};
    }
    if (sourcePath.isEmpty())
        return {};
    const DecodedImage source = ShotDecoder::decode(readFile(sourcePath), ShotDecoder::kPreviewSide);
    if (source.image.isNull())
        return {};
    return {source.image, paletteOf(source.image), true};
}

QImage loadFull(const QString &sourcePath)
{
    return ShotDecoder::decode(readFile(sourcePath), ShotDecoder::kFullSide).image;
}

void writeThumb(const QImage &image, const QString &path)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    if (!QImageWriter(&buffer, "png").write(image) || buffer.data().isEmpty())
        return;
    writeFile(path, buffer.data());
}

QList<StoredFile> listFolder(const QString &folder)
{
    QDir().mkpath(folder);
    QList<StoredFile> files;
    const QFileInfoList entries = QDir(folder).entryInfoList(QDir::Files | QDir::Hidden);
    for (const QFileInfo &entry : entries)
        files.append({ShotNames::idOfFileName(entry.fileName()), entry.absoluteFilePath()});
    return files;
}

void removeFiles(const QStringList &paths)
{
    for (const QString &path : paths)
        QFile::remove(path);
}

} // namespace vellumo::ShotJobs
