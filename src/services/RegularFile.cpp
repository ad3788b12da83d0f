/*
 * Reads a size-limited regular file into memory, or words the reason it could not. readRegularFile
 * opens a descriptor, tests type and size on it, then reads until the end or one byte past the
 * limit. The result carries either the bytes or a message, and byteSize words the sizes in those
 * messages.
 */
#include "services/RegularFile.h"

#include "services/FileDescriptor.h"

#include <QFile>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace vellumo {

namespace {

QString systemError(int error)
{
    return QString::fromLocal8Bit(std::strerror(error));
}

} // namespace

QString byteSize(qint64 bytes)
{
    constexpr qint64 kKilo = 1024;
    constexpr qint64 kMega = kKilo * 1024;
    constexpr qint64 kGiga = kMega * 1024;
    // GB rounds to one decimal, while MB and KB round up to whole units: 1025 bytes give "2 KB",
    // and one byte short of a gigabyte gives "1024 MB".
    if (bytes >= kGiga)
        return QStringLiteral("%1 GB").arg(double(bytes) / kGiga, 0, 'f', 1);
    if (bytes >= kMega)
        return QStringLiteral("%1 MB").arg((bytes + kMega - 1) / kMega);
    if (bytes >= kKilo)
        return QStringLiteral("%1 KB").arg((bytes + kKilo - 1) / kKilo);
    return QStringLiteral("%1 bytes").arg(bytes);
}

FileRead readRegularFile(const QString &path, qint64 maxBytes, const QString &name)
{
    const QString named = name.isEmpty() ? path : name;
    auto failed = [&](const QString &reason) {
        return FileRead{QByteArray(), named + QStringLiteral(": ") + reason};
    };
    auto tooLarge = [&](const QString &size) {
        return FileRead{
            QByteArray(),
            QStringLiteral("%1 is %2; at most %3 can be read").arg(named, size, byteSize(maxBytes))};
    };

    const FileDescriptor file(::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
    if (file.get() < 0)
        return failed(systemError(errno));
    struct stat info = {};
    if (::fstat(file.get(), &info) != 0)
        return failed(systemError(errno));
    if (!S_ISREG(info.st_mode))
        return {QByteArray(), named + QStringLiteral(" is not a regular file")};
    if (info.st_size > maxBytes)
        return tooLarge(byteSize(info.st_size));

    // One byte more than the file claims, so its end is seen without growing.
    QByteArray bytes(qsizetype(std::min<qint64>(info.st_size, maxBytes) + 1), Qt::Uninitialized);
    qint64 length = 0;
    while (length <= maxBytes) {
        // The buffer doubles only when the file outgrew its reported size. With a limit of 100 and
        // a reported size of 10 it goes 11, 22, 44, 88, 101, and a length of 101 ends the loop as
        // too large.
        if (length == bytes.size())
            bytes.resize(qsizetype(std::min<qint64>(maxBytes + 1, 2 * length)));
        const ssize_t got = ::read(file.get(), bytes.data() + length, size_t(bytes.size() - length));
        // A signal interrupted the read before any data came, so the same read is tried again.
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            return failed(systemError(errno));
        if (got == 0)
            break;
        length += got;
    }
    if (length > maxBytes)
        return tooLarge(QStringLiteral("more than ") + byteSize(maxBytes));
    // Drops the uninitialized tail that no read filled.
    bytes.truncate(qsizetype(length));
    return {bytes, QString()};
}

} // namespace vellumo
