#include "services/ProjectFile.h"

#include "services/DurableWrite.h"
#include "services/RegularFile.h"

#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <system_error>
#include <utility>

#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>

namespace vellumo {

namespace {

QString fileName()
{
    return QString::fromLatin1(kProjectsFileName);
}

QString ensureFolder(const QString &folder)
{
    std::error_code error;
    // An existing folder is no error here, so this can run before each read and write. The
    // overload with `error` reports failure through it where the other would throw.
    std::filesystem::create_directories(QFile::encodeName(folder).toStdString(), error);
    if (error) {
        return fileName() + QStringLiteral(": could not create the folder \"%1\": %2")
                                .arg(folder, QString::fromStdString(error.message()));
    }
    return {};
}

// The first name not yet taken in `folder`: `prefix` and the time, then a
// counter from 2 when that is taken.
QString asideFileName(const QString &folder, const QString &prefix, const QDateTime &localTime)
{
    const QString stem = prefix + localTime.toString(u"yyyyMMdd-HHmmss");
    QString name = stem + QStringLiteral(".json");
    for (int counter = 2; QFileInfo::exists(folder + QLatin1Char('/') + name); ++counter) {
        name = stem + QStringLiteral("-%1.json").arg(counter);
    }
    return name;
}

// Renames `path` to `aside` in `dataFolder`; never over an existing file,
// and never by copying (which would read a FIFO or a device). Gives the
// reason it could not be renamed, or an empty string.
QString renameAside(const QString &dataFolder, const QString &path, const QString &aside)
{
    const QByteArray from = QFile::encodeName(path);
    const QByteArray to = QFile::encodeName(dataFolder + QLatin1Char('/') + aside);
    int renamed = ::renameat2(AT_FDCWD, from.constData(), AT_FDCWD, to.constData(), RENAME_NOREPLACE);
    // A file system without RENAME_NOREPLACE; the name was free a moment ago.
    if (renamed != 0 && errno == EINVAL)
        renamed = ::rename(from.constData(), to.constData());
    if (renamed != 0)
        return QString::fromStdString(std::error_code(errno, std::generic_category()).message());
    return {};
}

// Renames `path` to the first free unreadable-file name beside it. Gives the
// new name, and the reason when it could not be renamed.
std::pair<QString, QString> setAside(const QString &dataFolder, const QString &path)
{
    const QString aside = unreadableFileName(dataFolder, QDateTime::currentDateTime());
    return {aside, renameAside(dataFolder, path, aside)};
}

} // namespace

Result<QList<Project>> ProjectFile::read(const QString &dataFolder)
{
    if (QString error = ensureFolder(dataFolder); !error.isEmpty()) {
        return Problem{error, {}};
    }
    const QString path = dataFolder + QLatin1Char('/') + fileName();
    m_seen = path;
    if (!QFileInfo::exists(path)) {
        return QList<Project>();
    }

    const FileRead file = readRegularFile(path, kMaxProjectsFileBytes, fileName());
    if (!file.error.isEmpty()) {
        return Problem{file.error, {}};
    }

    Result<QList<Project>> parsed = ProjectJson::decodeProjects(file.bytes);
    if (!parsed) {
        return parsed.inFile(fileName());
    }
    remember(path);
    std::stable_sort(parsed.value().begin(), parsed.value().end(),
                     [](const Project &a, const Project &b) { return a.updatedAt > b.updatedAt; });
    return parsed;
}

ProjectsLoad ProjectFile::readOrSetAside(const QString &dataFolder)
{
    Result<QList<Project>> parsed = read(dataFolder);
    if (parsed)
        return {std::move(parsed).value(), {}, {}, {}};
    ProjectsLoad load{{}, parsed.errorText(), {}, {}};
    const QString path = dataFolder + QLatin1Char('/') + fileName();
    struct stat info = {};
    if (::lstat(QFile::encodeName(path).constData(), &info) != 0)
        return load;
    const auto [aside, error] = setAside(dataFolder, path);
    if (error.isEmpty())
        load.setAsideAs = dataFolder + QLatin1Char('/') + aside;
    else
        load.setAsideError = error;
    return load;
}

QString ProjectFile::write(const QString &dataFolder, const QList<Project> &projects, QString *keptAside)
{
    if (QString error = ensureFolder(dataFolder); !error.isEmpty()) {
        return error;
    }
    const QString path = dataFolder + QLatin1Char('/') + fileName();
    if (QString error = setAsideIfUnreadable(dataFolder, path); !error.isEmpty()) {
        return error;
    }
    const QByteArray bytes = ProjectJson::encodeProjects(projects);
    QString outside;
    if (QString error = keepOutsideVersion(dataFolder, path, bytes, outside); !error.isEmpty()) {
        return error;
    }
    if (keptAside) {
        *keptAside = outside;
    }

    if (QString error = replaceFileContents(path, bytes); !error.isEmpty()) {
        return fileName() + QStringLiteral(": could not save in \"%1\": %2").arg(dataFolder, error);
    }
    m_seen = path;
    remember(path);
    return {};
}

std::optional<ProjectFile::Identity> ProjectFile::identityOf(const QString &path)
{
    struct stat info = {};
    if (::stat(QFile::encodeName(path).constData(), &info) != 0) {
        return std::nullopt;
    }
    // Seconds are widened to 64 bits before scaling to nanoseconds: 5 s and 20 ns give
    // 5,000,000,020. Two saves within the same second thus usually still differ.
    return Identity{path, quint64(info.st_dev), quint64(info.st_ino), qint64(info.st_size),
                    qint64(info.st_mtim.tv_sec) * 1'000'000'000 + info.st_mtim.tv_nsec};
}

bool ProjectFile::isKnown(const QString &path) const
{
    const std::optional<Identity> current = identityOf(path);
    // A failed stat or an empty record counts as unknown, which leads to a check and not to a
    // blind overwrite.
    return current && m_known && *current == *m_known;
}

void ProjectFile::remember(const QString &path)
{
    m_known = identityOf(path);
}

QString ProjectFile::setAsideIfUnreadable(const QString &dataFolder, const QString &path)
{
    if (!QFileInfo::exists(path) || isKnown(path)) {
        return {};
    }
    QFile file(path);
    if (const FileRead read = readRegularFile(path, kMaxProjectsFileBytes);
        read.error.isEmpty() && ProjectJson::decodeProjects(read.bytes)) {
        return {};
    }

    if (const auto [aside, error] = setAside(dataFolder, path); !error.isEmpty()) {
        return fileName() +
               QStringLiteral(": cannot be read and could not be set aside as \"%1\": %2").arg(aside, error);
    }
    return {};
}

// Another program's version is kept whole under a name of its own; only a
// version that holds exactly the list about to be written is let go, since
// nothing of it would be lost. The size is compared before anything is read,
// so a pipe or a device in the file's place is never read from.
QString ProjectFile::keepOutsideVersion(const QString &dataFolder, const QString &path,
                                        const QByteArray &next, QString &keptAside)
{
    const QFileInfo info(path);
    if (m_seen != path || !(info.exists() || info.isSymLink()) || isKnown(path)) {
        return {};
    }
    QFile file(path);
    if (info.isFile() && info.size() == next.size() && file.open(QIODevice::ReadOnly) &&
        file.readAll() == next) {
        return {};
    }
    file.close();

    const QString aside = outsideFileName(dataFolder, QDateTime::currentDateTime());
    if (QString error = renameAside(dataFolder, path, aside); !error.isEmpty()) {
        return fileName() +
               QStringLiteral(": was changed outside Vellumo and could not be kept as \"%1\": %2")
                   .arg(aside, error);
    }
    keptAside = aside;
    return {};
}

QString replaceFileContents(const QString &path, const QByteArray &data,
                            const std::function<void()> &beforeReplace)
{
    return writeDurably(path, data, beforeReplace);
}

QString unreadableFileName(const QString &folder, const QDateTime &localTime)
{
    return asideFileName(folder, QStringLiteral("projects.unreadable-"), localTime);
}

QString outsideFileName(const QString &folder, const QDateTime &localTime)
{
    return asideFileName(folder, QStringLiteral("projects.outside-"), localTime);
}

} // namespace vellumo
