#include "services/ShotJobs.h"

#include "services/DurableWrite.h"
#include "services/FileDescriptor.h"
#include "services/PaletteExtractor.h"
#include "services/RegularFile.h"
#include "services/ShotDecoder.h"
#include "services/ShotNames.h"

#include <QBuffer>
#include <QByteArray>
#include <QColorSpace>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageWriter>
#include <QMap>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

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

// The bytes of a stored file, empty when it cannot be read: the decoder then
// refuses them, and the caller falls back as for any undecodable file.
QByteArray readFile(const QString &path, qint64 maxBytes)
{
    return readRegularFile(path, maxBytes).bytes;
}

// The folder itself, never a link in its place: O_NOFOLLOW refuses a link as
// the last part of the path.
FileDescriptor openOwnFolder(const QString &folder)
{
    return FileDescriptor(
        ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
}

bool hasOwnName(const QString &name, FolderKind kind)
{
    return kind == FolderKind::shots ? ShotNames::isShotFileName(name) : ShotNames::isThumbFileName(name);
}

// A regular file of the bank's naming directly in the open folder, the entry
// itself looked at, not what a link would point to.
bool isOwnFile(int folder, const QByteArray &name, FolderKind kind)
{
    struct stat info = {};
    return hasOwnName(QFile::decodeName(name), kind) &&
           ::fstatat(folder, name.constData(), &info, AT_SYMLINK_NOFOLLOW) == 0 && S_ISREG(info.st_mode);
}

// A preview that cannot be analysed still serves; it just offers no colours.
QList<Color> paletteOf(const QImage &preview)
{
    return PaletteExtractor::extractPalette(preview).valueOr({});
}

} // namespace

Imported importShot(const QByteArray &bytes, const QString &path)
{
    DecodedImage decoded = ShotDecoder::decode(bytes, ShotDecoder::kFullSide);
    if (!decoded)
        return decoded.problems().first();
    const QImage preview = ShotDecoder::shrink(decoded.value());
    ExtractedPalette palette = PaletteExtractor::extractPalette(preview);
    if (!palette)
        return palette.problems().first();
    if (QString error = writeFile(path, bytes); !error.isEmpty())
        return Problem{error, {}};
    return ImportedShot{decoded.value(), preview, palette.value()};
}

Preview loadPreview(const QString &thumbPath, const QString &sourcePath)
{
    QImage thumb;
    if (QFileInfo::exists(thumbPath))
        thumb = ShotDecoder::decode(readFile(thumbPath, kMaxThumbnailFileBytes), ShotDecoder::kPreviewSide)
                    .valueOr(QImage());
    // Thumbnails are written tagged sRGB. An untagged one dates from before
    // tagged screenshots were converted on decoding, and may hold a Display
    // P3 screenshot's values as they were: it is rebuilt from the source.
    const bool current = !thumb.isNull() && thumb.colorSpace().isValid();
    if (current || (!thumb.isNull() && sourcePath.isEmpty()))
        return {thumb, paletteOf(thumb), false};
    if (!sourcePath.isEmpty()) {
        const DecodedImage source =
            ShotDecoder::decode(readFile(sourcePath, kMaxScreenshotFileBytes), ShotDecoder::kPreviewSide);
        if (source)
            return {source.value(), paletteOf(source.value()), true};
    }
    if (!thumb.isNull())
        return {thumb, paletteOf(thumb), false};
    return {};
}

QImage loadFull(const QString &sourcePath)
{
    return ShotDecoder::decode(readFile(sourcePath, kMaxScreenshotFileBytes), ShotDecoder::kFullSide)
        .valueOr(QImage());
}

void writeThumb(const QImage &image, const QString &path)
{
    // The thumbnails are the bank's own cache: none is written into a folder
    // that a link puts outside the data folder, nor in the place of anything
    // but a thumbnail file (a FIFO, a link, a folder someone put there).
    if (QFileInfo(QFileInfo(path).absolutePath()).isSymLink())
        return;
    struct stat there = {};
    if (::lstat(QFile::encodeName(path).constData(), &there) == 0 && !S_ISREG(there.st_mode))
        return;
    // Decoded images are sRGB, tagged or not; the tag tells a thumbnail
    // written since from one written before (see loadPreview).
    QImage tagged = image;
    if (!tagged.colorSpace().isValid())
        tagged.setColorSpace(QColorSpace::SRgb);
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    if (!QImageWriter(&buffer, "png").write(tagged) || buffer.data().isEmpty())
        return;
    writeFile(path, buffer.data());
}

QList<StoredFile> listFolder(const QString &folder)
{
    QDir().mkpath(folder);
    QList<StoredFile> files;
    const QFileInfoList entries = QDir(folder).entryInfoList(QDir::Files | QDir::Hidden);
    for (const QFileInfo &entry : entries) {
        // A FIFO, a device or a link to one is no screenshot, whatever its name.
        if (entry.isFile())
            files.append({ShotNames::idOfFileName(entry.fileName()), entry.absoluteFilePath()});
    }
    return files;
}

QList<StoredFile> listOwnFiles(const QString &folder, FolderKind kind)
{
    QList<StoredFile> files;
    const FileDescriptor opened = openOwnFolder(folder);
    if (opened.get() < 0)
        return files;
    // The listing gets its own descriptor: closedir closes it.
    const int listed = ::dup(opened.get());
    DIR *entries = listed < 0 ? nullptr : ::fdopendir(listed);
    if (!entries) {
        if (listed >= 0)
            ::close(listed);
        return files;
    }
    while (const dirent *entry = ::readdir(entries)) {
        const QByteArray name(entry->d_name);
        if (!isOwnFile(opened.get(), name, kind))
            continue;
        const QString fileName = QFile::decodeName(name);
        files.append({ShotNames::normalizedId(ShotNames::idOfFileName(fileName)),
                      folder + QLatin1Char('/') + fileName});
    }
    ::closedir(entries);
    return files;
}

void removeOwnFiles(const QList<StoredFile> &files, FolderKind kind)
{
    QMap<QString, QList<QByteArray>> byFolder;
    for (const StoredFile &file : files) {
        const qsizetype slash = file.path.lastIndexOf(QLatin1Char('/'));
        byFolder[file.path.left(slash)].append(QFile::encodeName(file.path.mid(slash + 1)));
    }
    for (auto folder = byFolder.cbegin(); folder != byFolder.cend(); ++folder) {
        const FileDescriptor opened = openOwnFolder(folder.key());
        if (opened.get() < 0)
            continue;
        for (const QByteArray &name : folder.value()) {
            if (isOwnFile(opened.get(), name, kind))
                ::unlinkat(opened.get(), name.constData(), 0);
        }
    }
}

} // namespace vellumo::ShotJobs
