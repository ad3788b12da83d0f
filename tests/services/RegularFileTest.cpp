/*
 * Pins down which files readRegularFile accepts and how it words a refusal. Each refusal row
 * builds one obstacle at a path, then expects empty bytes, an exact error and a prompt return. The
 * remaining tests cover a successful read through a link and the size wording that the
 * over-the-cap message also uses.
 */
#include "services/RegularFile.h"

#include "support/TestFiles.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include <sys/stat.h>

namespace vellumo {
namespace {

struct NotAFile {
    const char *name;
    // Sets up the obstacle; false means set-up failed, and the test stops before reading.
    std::function<bool(const QString &path)> make;
    const char *error; // after the path
};

void PrintTo(const NotAFile &row, std::ostream *out)
{
    *out << row.name;
}

class RegularFileRefusal : public ::testing::TestWithParam<NotAFile> {
protected:
    QTemporaryDir m_dir;
};

// A FIFO would keep a plain open waiting for a writer; /dev/zero never ends.
TEST_P(RegularFileRefusal, RefusesAtOnceByName)
{
    const QString path = m_dir.filePath(QStringLiteral("projects.json"));
    ASSERT_TRUE(GetParam().make(path));
    QElapsedTimer timer;
    // Started after set-up, so only the read counts towards the one-second limit.
    timer.start();

    const FileRead read = readRegularFile(path, 1024);

    EXPECT_TRUE(read.bytes.isEmpty());
    EXPECT_EQ(read.error, path + QLatin1String(GetParam().error));
    EXPECT_LT(timer.elapsed(), 1000);
}

INSTANTIATE_TEST_SUITE_P(
    RegularFile, RegularFileRefusal,
    ::testing::Values(
        NotAFile{"Fifo",
                 [](const QString &path) { return ::mkfifo(QFile::encodeName(path).constData(), 0600) == 0; },
                 " is not a regular file"},
        NotAFile{"LinkToDevZero",
                 [](const QString &path) { return QFile::link(QStringLiteral("/dev/zero"), path); },
                 " is not a regular file"},
        NotAFile{"Folder", [](const QString &path) { return QDir().mkdir(path); }, " is not a regular file"},
        NotAFile{"OverTheCap",
                 [](const QString &path) {
                     // One byte over the 1024 cap. The message says 2 KB because a part-filled
                     // kilobyte rounds up; rounding down would give "1 KB; at most 1 KB".
                     test::writeAll(path, QByteArray(1025, 'x'));
                     return true;
                 },
                 " is 2 KB; at most 1 KB can be read"},
        NotAFile{"Missing", [](const QString &) { return true; }, ": No such file or directory"}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(RegularFile, ReadsARegularFileUpToItsCapThroughALink)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("shot.png"));
    test::writeAll(path, QByteArray(1024, 'x'));
    ASSERT_TRUE(QFile::link(path, dir.filePath(QStringLiteral("link.png"))));

    const FileRead read =
        readRegularFile(dir.filePath(QStringLiteral("link.png")), 1024, QStringLiteral("a.png"));
    // The third argument replaces the path in the error, so the message starts with "null" and not
    // "/dev/null".
    const FileRead empty = readRegularFile(QStringLiteral("/dev/null"), 1024, QStringLiteral("null"));

    EXPECT_EQ(read.bytes, QByteArray(1024, 'x'));
    EXPECT_TRUE(read.error.isEmpty());
    EXPECT_EQ(empty.error, QStringLiteral("null is not a regular file"));
}

TEST(RegularFile, ByteSizesReadAsUsersWriteThem)
{
    EXPECT_EQ(byteSize(812), QStringLiteral("812 bytes"));
    EXPECT_EQ(byteSize(36 * 1024), QStringLiteral("36 KB"));
    EXPECT_EQ(byteSize(kMaxProjectsFileBytes), QStringLiteral("256 MB"));
    // Units are powers of 1024: 4,500,000,000 / 1,073,741,824 is about 4.19, shown as 4.2. The
    // value doesn't fit in 32 bits.
    EXPECT_EQ(byteSize(4'500'000'000), QStringLiteral("4.2 GB"));
}

} // namespace
} // namespace vellumo
