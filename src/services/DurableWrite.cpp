/*
 * Replaces a file's content in one step by filling a hidden temporary file and renaming it over
 * the target. Each step's errno lands in one variable, the first failure wins, and later steps are
 * skipped once it is set. Any failure up to the rename removes the temporary file and leaves the
 * target untouched.
 */
#include "services/DurableWrite.h"

#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <system_error>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace vellumo {

namespace {

QString systemMessage(int error)
{
    return QString::fromStdString(std::system_category().message(error));
}

// The whole buffer, however many calls it takes; false with errno set.
bool writeAll(int fd, const char *data, qsizetype size)
{
    // One call may take only part of the buffer: of 10000 bytes it may accept 4096, and the next
    // call starts with the remaining 5904.
    while (size > 0) {
        const ssize_t written = ::write(fd, data, size_t(size));
        if (written < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        data += written;
        size -= written;
    }
    return true;
}

// Some file systems cannot flush a folder; the rename stands there anyway.
int syncFolder(const QByteArray &folder)
{
    const int fd = ::open(folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return errno;
    const int result = ::fsync(fd) == 0 ? 0 : errno;
    ::close(fd);
    return result == EINVAL ? 0 : result;
}

} // namespace

QString writeDurably(const QString &path, const QByteArray &bytes, const std::function<void()> &beforeRename)
{
    const QFileInfo info(path);
    const QByteArray target = QFile::encodeName(path);
    const QByteArray folder = QFile::encodeName(info.absolutePath());
    // The temporary file sits in the target's own folder because rename cannot cross file systems.
    // mkstemp replaces the six X's in place, so the array must stay writable and afterwards holds
    // the real name.
    QByteArray temporary = QFile::encodeName(info.absolutePath() + QStringLiteral("/.") + info.fileName()) +
                           QByteArrayLiteral(".XXXXXX");

    const int fd = ::mkstemp(temporary.data());
    if (fd < 0)
        return systemMessage(errno);
    int error = 0;
    // mkstemp makes the file private; exported images are meant to be shared.
    if (!writeAll(fd, bytes.constData(), bytes.size()) || ::fchmod(fd, 0644) != 0 || ::fsync(fd) != 0)
        error = errno;
    if (::close(fd) != 0 && error == 0)
        error = errno;
    if (error == 0 && beforeRename) {
        try {
            beforeRename();
        } catch (...) {
            ::unlink(temporary.constData());
            throw;
        }
    }
    if (error == 0 && ::rename(temporary.constData(), target.constData()) != 0)
        error = errno;
    if (error != 0) {
        ::unlink(temporary.constData());
        return systemMessage(error);
    }
    // The new content already stands under the name here, so an error from this step does not mean
    // the old file is still there.
    if (const int synced = syncFolder(folder); synced != 0)
        return systemMessage(synced);
    return {};
}

} // namespace vellumo
