/*
 * Readies a folder for a repeated export and tidies it afterwards. Before the images are written,
 * prepareUploadFolder makes the folders, reads the last manifest and refuses when a path holds
 * something that manifest does not vouch for. After the writing, cleanUpUploadFolder takes the
 * last manifest's files and the set just written, removes what is left over and warns of the rest.
 * Both rest on isOursUnchanged, which wants real folders on the way, a regular file at the end and
 * the recorded digest.
 */
#include "services/UploadFolder.h"

#include "services/DurableWrite.h"
#include "services/RegularFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <filesystem>
#include <system_error>

#include <sys/stat.h>
#include <unistd.h>

namespace vellumo {

namespace {

// Exported images are a few megabytes; anything larger is not one of ours.
constexpr qint64 kMaxImageBytes = 256LL * 1024 * 1024;

// What stands at a path itself. A link is `other`, whatever it points to, as are devices and
// pipes.
enum class Entry { missing, folder, file, other };

Entry entryAt(const QString &path)
{
    struct stat status {};
    // lstat does not follow a link in the last part of the path, where stat would report the
    // link's target as a folder or file.
    if (::lstat(QFile::encodeName(path).constData(), &status) != 0)
        return Entry::missing;
    if (S_ISDIR(status.st_mode))
        return Entry::folder;
    if (S_ISREG(status.st_mode))
        return Entry::file;
    return Entry::other;
}

QString systemError(int error)
{
    return QString::fromStdString(std::system_category().message(error));
}

// The folders of `relative` below `root`, made one at a time so that none is
// a link; the error names the one in the way.
QString makeFolders(const QString &root, const QString &relative)
{
    QString path = root;
    const QStringList parts = relative.split(QLatin1Char('/'));
    // Stops before the last part, which is the file's name: "a/b/c.png" makes "a" and "a/b", and
    // "c.png" makes nothing.
    for (qsizetype i = 0; i + 1 < parts.size(); ++i) {
        path += QLatin1Char('/') + parts.at(i);
        switch (entryAt(path)) {
        case Entry::folder:
            continue;
        case Entry::missing:
            // EEXIST means something appeared there after the look above. The second look accepts
            // it only if it is a real folder.
            if (::mkdir(QFile::encodeName(path).constData(), 0755) == 0 || errno == EEXIST) {
                if (entryAt(path) == Entry::folder)
                    continue;
            }
            return QStringLiteral("could not create the folder \"%1\": %2").arg(path, systemError(errno));
        case Entry::file:
        case Entry::other:
            return QStringLiteral("\"%1\" is in the way of the upload folders: it is a link or a file, not a "
                                  "folder; move it away and export again")
                .arg(path);
        }
    }
    return {};
}

// The digest of the regular file at `path`; none when it cannot be read.
std::optional<QString> digestOf(const QString &path)
{
    // A file above the limit also counts as unreadable, so it has no digest and cannot pass as
    // ours.
    const FileRead read = readRegularFile(path, kMaxImageBytes);
    if (!read.error.isEmpty())
        return std::nullopt;
    return sha256Of(read.bytes);
}

// The pointer leads into the manifest's own list, so it holds only while that manifest lives
// unchanged. Null when there is no manifest or it does not list the path.
const ManifestFile *listed(const std::optional<ExportManifest> &manifest, const QString &path)
{
    if (!manifest)
        return nullptr;
    for (const ManifestFile &file : manifest->files) {
        if (file.path == path)
            return &file;
    }
    return nullptr;
}

// True when `relative` names our own file, as the manifest recorded it.
bool isOursUnchanged(const QString &root, const QString &relative, const ManifestFile *recorded)
{
    if (!recorded || !isInsideWithoutLinks(root, relative))
        return false;
    const QString path = root + QLatin1Char('/') + relative;
    // The digest is worked out only for a regular file. An absent digest equals no recorded one,
    // so an unreadable file counts as changed.
    return entryAt(path) == Entry::file && digestOf(path) == recorded->sha256;
}

} // namespace

bool isInsideWithoutLinks(const QString &root, const QString &relative)
{
    if (!isPlainRelativePath(relative))
        return false;
    QString path = root;
    const QStringList parts = relative.split(QLatin1Char('/'));
    // Looks at the folders only, not at the last part; callers check the file with entryAt. A
    // missing folder gives false as well.
    for (qsizetype i = 0; i + 1 < parts.size(); ++i) {
        path += QLatin1Char('/') + parts.at(i);
        if (entryAt(path) != Entry::folder)
            return false;
    }
    return true;
}

PreparedUploadFolder prepareUploadFolder(const QString &root, const QStringList &paths)
{
    PreparedUploadFolder prepared;
    std::error_code made;
    // A root that is already there is no error. With the error code passed in, a failure is
    // reported through it and not thrown.
    std::filesystem::create_directories(QFile::encodeName(root).toStdString(), made);
    if (made) {
        prepared.error =
            QStringLiteral("could not create the folder \"%1\": %2").arg(root, systemError(made.value()));
        return prepared;
    }
    removeStaleTemporaries(root);
    const QString manifestPath = root + QLatin1Char('/') + QLatin1String(kManifestName);
    switch (entryAt(manifestPath)) {
    case Entry::missing:
        break;
    case Entry::file: {
        const FileRead read = readRegularFile(manifestPath, kMaxManifestBytes);
        // A manifest that cannot be read leaves `previous` empty and so meets the same refusal as
        // one that cannot be parsed. Going on without it would make our own earlier files look
        // foreign.
        if (read.error.isEmpty())
            prepared.previous = ExportManifest::fromJson(read.bytes);
        if (!prepared.previous) {
            prepared.error = QStringLiteral("\"%1\" was not written by Vellumo, or has been changed out of "
                                            "shape; move it away and export again")
                                 .arg(manifestPath);
            return prepared;
        }
        break;
    }
    case Entry::folder:
    case Entry::other:
        prepared.error =
            QStringLiteral("\"%1\" is not a regular file; move it away and export again").arg(manifestPath);
        return prepared;
    }

    // Files in the way are gathered over all paths so that the message can count them; a folder
    // that cannot be made ends the run at once.
    QStringList inTheWay;
    QSet<QString> cleared;
    for (const QString &relative : paths) {
        if (const QString error = makeFolders(root, relative); !error.isEmpty()) {
            prepared.error = error;
            return prepared;
        }
        const QString folder = QFileInfo(root + QLatin1Char('/') + relative).path();
        // Many images share a folder, so each folder is swept once and not once per image.
        if (!cleared.contains(folder)) {
            removeStaleTemporaries(folder);
            cleared.insert(folder);
        }
        const QString path = root + QLatin1Char('/') + relative;
        // A path the manifest does not list gives a null record, so whatever stands there is in
        // the way.
        if (entryAt(path) != Entry::missing &&
            !isOursUnchanged(root, relative, listed(prepared.previous, relative)))
            inTheWay.append(path);
    }
    if (!inTheWay.isEmpty()) {
        QString error =
            QStringLiteral("\"%1\" was not written by Vellumo, or has been changed since the last "
                           "export; nothing is written over it: move it away and export again")
                .arg(inTheWay.constFirst());
        // The first is named, the others counted: three files in the way read as one name and "2
        // more".
        if (inTheWay.size() > 1)
            error += QStringLiteral(" (and %1 more such files)").arg(inTheWay.size() - 1);
        prepared.error = error;
    }
    return prepared;
}

UploadCleanUp cleanUpUploadFolder(const QString &root, const QList<ManifestFile> &previous,
                                  const QSet<QString> &written)
{
    UploadCleanUp cleanUp;
    // Files already accounted for, so that the sweep at the end warns only of strangers.
    QSet<QString> known = written;
    for (const ManifestFile &file : previous) {
        if (written.contains(file.path))
            continue;
        // Entered before the checks below: a file that is kept and warned of here must not be
        // named again by the sweep.
        known.insert(file.path);
        const QString path = root + QLatin1Char('/') + file.path;
        // Already gone, or its folder is missing or a link: nothing to remove and nothing to warn
        // of.
        if (!isInsideWithoutLinks(root, file.path) || entryAt(path) == Entry::missing)
            continue;
        if (isOursUnchanged(root, file.path, &file)) {
            if (::unlink(QFile::encodeName(path).constData()) == 0) {
                cleanUp.removed.append(file.path);
                continue;
            }
            cleanUp.warnings.append(
                QStringLiteral("%1 is no longer in the project but could not be removed: %2")
                    .arg(file.path, systemError(errno)));
            continue;
        }
        cleanUp.warnings.append(
            QStringLiteral("%1 is no longer in the project but has been changed since the last export, so it "
                           "is kept; the upload tool will upload it")
                .arg(file.path));
    }

    // Only folders that got a file in this run are swept. "a/b.png" gives "a"; "b.png" gives the
    // empty string, which stands for the root.
    QSet<QString> folders;
    for (const QString &relative : written) {
        const qsizetype cut = relative.lastIndexOf(QLatin1Char('/'));
        folders.insert(cut < 0 ? QString() : relative.left(cut));
    }
    QStringList sorted(folders.cbegin(), folders.cend());
    // A set has no fixed order; sorting keeps the warnings in the same order from run to run.
    sorted.sort();
    for (const QString &folder : std::as_const(sorted)) {
        const QDir dir(folder.isEmpty() ? root : root + QLatin1Char('/') + folder);
        // Subfolders are not entered, and hidden files are not listed without QDir::Hidden.
        for (const QString &name : dir.entryList(QDir::Files | QDir::NoDotAndDotDot, QDir::Name)) {
            const QString relative = folder.isEmpty() ? name : folder + QLatin1Char('/') + name;
            // The manifest is passed over in the root only: in a subfolder `relative` has the
            // folder in front and does not match.
            if (known.contains(relative) || relative == QLatin1String(kManifestName))
                continue;
            cleanUp.warnings.append(
                QStringLiteral(
                    "%1 was not written by Vellumo and is kept; the upload tool will upload it too")
                    .arg(relative));
        }
    }
    return cleanUp;
}

} // namespace vellumo
