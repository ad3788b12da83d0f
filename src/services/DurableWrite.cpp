/*
 * Puts bytes under a file name so that the name never shows a half-written file. Both writers
 * first fill a hidden temporary in the target folder and flush it, then move it to its final name
 * and flush the folder; one replaces what stands there, the other walks through candidate names
 * until a free one takes it. The helpers pass errors along as errno values, 0 for success, and the
 * two writers turn them into words. The clean-up finds leftovers purely by the name pattern that
 * the temporaries are given, so building and recognising that pattern must change together.
 */
#include "services/DurableWrite.h"

#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <ctime>
#include <system_error>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace vellumo {

namespace {

const QByteArray kTemporaryMark = QByteArrayLiteral(".vellumo-");
constexpr qsizetype kRandomLength = 6; // mkstemp's "XXXXXX"
// Counted in encoded bytes, not characters, so a name in a non-Latin script reaches it sooner.
constexpr qsizetype kMaxNameBytes = 255;

QString systemMessage(int error)
{
    return QString::fromStdString(std::system_category().message(error));
}

// The whole buffer, however many calls it takes; false with errno set.
bool writeAll(int fd, const char *data, qsizetype size)
{
    while (size > 0) {
        const ssize_t written = ::write(fd, data, size_t(size));
        if (written < 0) {
            // A signal arrived before anything was written; the same bytes are tried again.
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
    // errno is taken before the close, which may overwrite it.
    const int result = ::fsync(fd) == 0 ? 0 : errno;
    ::close(fd);
    return result == EINVAL ? 0 : result;
}

// A hidden name beside `name` that only these writes give; a name near the
// longest allowed is cut, between two UTF-8 sequences, to leave room.
QByteArray temporaryName(const QByteArray &name)
{
    // The mark is 9 bytes, so 255 - 1 - 9 - 6 = 239 bytes of the name are kept at most. If byte
    // 239 is the second byte of a two-byte letter, the loop steps back to 238 and the letter is
    // dropped whole.
    qsizetype keep = std::min(name.size(), kMaxNameBytes - 1 - kTemporaryMark.size() - kRandomLength);
    while (keep > 0 && keep < name.size() && (uchar(name.at(keep)) & 0xC0) == 0x80)
        --keep;
    return '.' + name.left(keep) + kTemporaryMark + QByteArray(kRandomLength, 'X');
}

// `error` is an errno value, 0 when the file is complete. When it is set the file is already gone,
// so callers only report it; otherwise they must rename or remove the file at `path`.
struct Temporary {
    QByteArray path;
    int error = 0;
};

// The bytes in a new file in `folder`, flushed to disk and readable by all.
Temporary writeTemporary(const QByteArray &folder, const QByteArray &name, const QByteArray &bytes)
{
    Temporary temporary{folder + '/' + temporaryName(name)};
    // mkstemp writes the chosen characters over the X's in this very buffer, so `path` afterwards
    // holds the real name.
    const int fd = ::mkstemp(temporary.path.data());
    if (fd < 0) {
        temporary.error = errno;
        return temporary;
    }
    // mkstemp makes the file private; exported images are meant to be shared.
    if (!writeAll(fd, bytes.constData(), bytes.size()) || ::fchmod(fd, 0644) != 0 || ::fsync(fd) != 0)
        temporary.error = errno;
    // A late write error can surface only at close; an earlier error is kept, since it is the
    // first cause.
    if (::close(fd) != 0 && temporary.error == 0)
        temporary.error = errno;
    if (temporary.error != 0)
        ::unlink(temporary.path.constData());
    return temporary;
}

// Gives `from` the name `to` only while `to` is free; EEXIST when taken.
// File systems without a no-replace rename get a hard link, which takes a
// free name only, and the temporary name is then let go.
int renameNoReplace(const QByteArray &from, const QByteArray &to)
{
    if (::renameat2(AT_FDCWD, from.constData(), AT_FDCWD, to.constData(), RENAME_NOREPLACE) == 0)
        return 0;
    // These three mean that the call or its flag is not supported here. Any other error, EEXIST
    // included, is the real answer and goes to the caller.
    if (errno != EINVAL && errno != ENOSYS && errno != EOPNOTSUPP)
        return errno;
    if (::link(from.constData(), to.constData()) != 0)
        return errno;
    ::unlink(from.constData());
    return 0;
}

bool isRandomCharacter(char c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
}

} // namespace

QString writeDurably(const QString &path, const QByteArray &bytes, const std::function<void()> &beforeRename)
{
    const QFileInfo info(path);
    const QByteArray target = QFile::encodeName(path);
    // The temporary shares the target's folder because a rename cannot cross file systems.
    const QByteArray folder = QFile::encodeName(info.absolutePath());
    const Temporary temporary = writeTemporary(folder, QFile::encodeName(info.fileName()), bytes);
    if (temporary.error != 0)
        return systemMessage(temporary.error);
    if (beforeRename) {
        try {
            beforeRename();
        } catch (...) {
            ::unlink(temporary.path.constData());
            throw;
        }
    }
    if (::rename(temporary.path.constData(), target.constData()) != 0) {
        // Saved first, because the unlink may change errno.
        const int error = errno;
        ::unlink(temporary.path.constData());
        return systemMessage(error);
    }
    // The new file already has its name here, so an error from this point means only that the
    // folder's flush failed, not that the old content is still in place.
    if (const int synced = syncFolder(folder); synced != 0)
        return systemMessage(synced);
    return {};
}

CreatedFile createDurably(const QString &folder, const std::function<QString(int copy)> &nameOf,
                          const QByteArray &bytes, int firstCopy)
{
    const QByteArray encodedFolder = QFile::encodeName(folder);
    // The bytes are written once, under a temporary named after the first candidate; the loop
    // below only retries the rename. With copies 1 and 2 taken, two tries end in EEXIST and copy 3
    // gets the file.
    const Temporary temporary = writeTemporary(encodedFolder, QFile::encodeName(nameOf(firstCopy)), bytes);
    if (temporary.error != 0)
        return {{}, systemMessage(temporary.error)};
    for (int copy = firstCopy; copy < firstCopy + kMaxCopies; ++copy) {
        const QString path = folder + QLatin1Char('/') + nameOf(copy);
        const int error = renameNoReplace(temporary.path, QFile::encodeName(path));
        if (error == EEXIST)
            continue;
        if (error != 0) {
            ::unlink(temporary.path.constData());
            return {{}, systemMessage(error)};
        }
        if (const int synced = syncFolder(encodedFolder); synced != 0)
            return {{}, systemMessage(synced)};
        return {path, {}};
    }
    ::unlink(temporary.path.constData());
    return {{}, QStringLiteral("%1 names from \"%2\" on are taken").arg(kMaxCopies).arg(nameOf(firstCopy))};
}

bool isDurableTemporary(const QByteArray &fileName)
{
    // Measured from the end, since the written name may itself contain the mark.
    // ".a.png.vellumo-Ab12Cd" has 21 bytes, so the mark must start at 21 - 6 - 9 = 6. A start
    // below 2 would leave no name after the leading dot.
    const qsizetype markAt = fileName.size() - kRandomLength - kTemporaryMark.size();
    if (markAt < 2 || !fileName.startsWith('.') || fileName.indexOf(kTemporaryMark, markAt) != markAt)
        return false;
    for (qsizetype k = fileName.size() - kRandomLength; k < fileName.size(); ++k) {
        if (!isRandomCharacter(fileName.at(k)))
            return false;
    }
    return true;
}

int removeStaleTemporaries(const QString &folder, std::chrono::seconds age)
{
    const int fd =
        ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0)
        return 0;
    // On success the stream owns `fd`, and closedir closes it; only the failure path closes it
    // directly. Until then `fd` also serves the calls below, which keeps them on the folder that
    // was opened even if its path is renamed.
    DIR *entries = ::fdopendir(fd);
    if (!entries) {
        ::close(fd);
        return 0;
    }
    const std::time_t before = std::time(nullptr) - std::time_t(age.count());
    int removed = 0;
    while (const dirent *entry = ::readdir(entries)) {
        const QByteArray name(entry->d_name);
        struct stat status {};
        if (!isDurableTemporary(name) || ::fstatat(fd, entry->d_name, &status, AT_SYMLINK_NOFOLLOW) != 0 ||
            !S_ISREG(status.st_mode))
            continue;
        // Only a removal that worked is counted; a file that another process removed first is not.
        if (status.st_mtime < before && ::unlinkat(fd, entry->d_name, 0) == 0)
            ++removed;
    }
    ::closedir(entries);
    return removed;
}

} // namespace vellumo
