#include "services/NamedShots.h"

#include "services/ShotNames.h"

#include <QByteArray>
#include <QFile>

#include <cerrno>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace vellumo {

namespace {

// Far above any projects file the store writes; a larger file is not read
// whole, so its shots cannot be known.
constexpr qint64 kMaxScannedBytes = qint64(512) << 20;

bool isProjectsFileName(const QString &name)
{
    return name.startsWith(QStringLiteral("projects"), Qt::CaseInsensitive) &&
           name.endsWith(QStringLiteral(".json"), Qt::CaseInsensitive);
}

// The ids the file names; an empty set for what is not a regular file (a
// FIFO, a device, a link to nothing), which names no shot. Absent when a
// regular file could not be read whole.
std::optional<QSet<QString>> idsInFile(const QByteArray &path)
{
    // O_NONBLOCK: opening a FIFO must not wait for a writer.
    const int fd = ::open(path.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return errno == ENOENT ? std::optional(QSet<QString>()) : std::nullopt;
    struct stat info = {};
    std::optional<QSet<QString>> ids;
    if (::fstat(fd, &info) != 0) {
        ids = std::nullopt;
    } else if (!S_ISREG(info.st_mode)) {
        ids = QSet<QString>();
    } else if (info.st_size <= kMaxScannedBytes) {
        QFile file;
        if (file.open(fd, QIODevice::ReadOnly)) {
            const QByteArray bytes = file.read(kMaxScannedBytes + 1);
            if (file.error() == QFileDevice::NoError && bytes.size() <= kMaxScannedBytes)
                ids = ShotNames::idsNamedIn(bytes);
        }
    }
    ::close(fd);
    return ids;
}

} // namespace

std::optional<QSet<QString>> namedShotIds(const QString &dataFolder)
{
    const QByteArray folder = QFile::encodeName(dataFolder);
    DIR *entries = ::opendir(folder.constData());
    if (!entries)
        return errno == ENOENT ? std::optional(QSet<QString>()) : std::nullopt;
    std::optional<QSet<QString>> named = QSet<QString>();
    while (named) {
        errno = 0;
        const dirent *entry = ::readdir(entries);
        if (!entry) {
            if (errno != 0)
                named.reset();
            break;
        }
        const QByteArray name(entry->d_name);
        if (!isProjectsFileName(QFile::decodeName(name)))
            continue;
        const std::optional<QSet<QString>> ids = idsInFile(folder + '/' + name);
        if (ids)
            named->unite(*ids);
        else
            named.reset();
    }
    ::closedir(entries);
    return named;
}

} // namespace vellumo
