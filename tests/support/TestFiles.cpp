/*
 * Gives tests whole-file reads and writes, a PNG header reader, and two guards for folders that
 * cannot be written or are locked. The guards do their work in the constructor and end it in the
 * destructor.
 */
#include "support/TestFiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSysInfo>

#include <gtest/gtest.h>

#include <utility>

#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <unistd.h>

namespace vellumo::test {

QByteArray readAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void writeAll(const QString &path, const QByteArray &bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    // ASSERT returns from this function alone, so the caller goes on with its test already marked
    // as failed.
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate)) << path.toStdString();
    ASSERT_EQ(file.write(bytes), bytes.size()) << path.toStdString();
}

PngHeader pngHeader(const QByteArray &png)
{
    // Signature (8), chunk length and type (4 + 4), data (13) and CRC (4) make 33 bytes, which
    // keeps the reads below in range.
    if (png.size() < 33 || !png.startsWith("\x89PNG\r\n\x1a\n") || png.mid(12, 4) != "IHDR")
        return {};
    // PNG numbers are big-endian: bytes 00 00 04 10 give 1040. Without `uchar`, a byte above 127
    // would be sign-extended.
    const auto number = [&png](int at) {
        return int(quint32(uchar(png[at])) << 24 | quint32(uchar(png[at + 1])) << 16 |
                   quint32(uchar(png[at + 2])) << 8 | quint32(uchar(png[at + 3])));
    };
    return {number(16), number(20), uchar(png[24]), uchar(png[25])};
}

ImmutableFolder::ImmutableFolder(QString path) : m_path(std::move(path))
{
    m_set = setFlag(true);
}

ImmutableFolder::~ImmutableFolder()
{
    // A folder left immutable could not be deleted afterwards.
    if (m_set)
        setFlag(false);
}

bool ImmutableFolder::setFlag(bool on) const
{
    const int fd = ::open(QFile::encodeName(m_path).constData(), O_RDONLY | O_DIRECTORY);
    if (fd < 0)
        return false;
    int flags = 0;
    bool done = ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
    if (done) {
        // Changes the one bit and keeps the folder's other flags.
        flags = on ? (flags | FS_IMMUTABLE_FL) : (flags & ~FS_IMMUTABLE_FL);
        done = ::ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
    }
    ::close(fd);
    return done;
}

LockHeldElsewhere::LockHeldElsewhere(const QString &folder)
{
    m_sleeper.start(QStringLiteral("sleep"), {QStringLiteral("600")});
    if (!m_sleeper.waitForStarted())
        return;
    writeAll(folder + QStringLiteral("/.lock"), QByteArray::number(m_sleeper.processId()) + "\nsleep\n" +
                                                    QSysInfo::machineHostName().toUtf8() + "\n");
}

LockHeldElsewhere::~LockHeldElsewhere()
{
    end();
}

void LockHeldElsewhere::end()
{
    if (m_sleeper.state() == QProcess::NotRunning)
        return;
    m_sleeper.kill();
    // Waiting also reaps the process, so its id no longer counts as running.
    m_sleeper.waitForFinished();
}

} // namespace vellumo::test
