/*
 * Checks that one data folder has one holder at a time, and which folders the lock guards. A
 * holder goes through take(), then keep() to confirm or restore its hold, and gives the lock up
 * when destroyed; the tests follow that path and read the lock file to see which process it names.
 * The parameterised part checks the separate rule, guards(), against a default folder spelt in
 * several ways. Each test works in a temporary home folder of its own.
 */
#include "services/DataFolderLock.h"

#include "support/TestFiles.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace vellumo {
namespace {

class DataFolderLockTest : public ::testing::Test {
protected:
    // The fixture does not create this folder, so the first take() of a test starts with the
    // folder missing.
    QString folder() const { return m_home.filePath(QStringLiteral("vellumo")); }
    QString lockFile() const { return DataFolderLock::lockPath(folder()); }
    // The pid the folder's lock names, 0 when it names nobody.
    qint64 namedPid() const { return test::readAll(lockFile()).split('\n').value(0).toLongLong(); }

    QTemporaryDir m_home;
};

TEST_F(DataFolderLockTest, OneHolderAtATimeAndTheLockGoesWithIt)
{
    auto first = std::make_unique<DataFolderLock>(folder());
    DataFolderLock second(folder());

    // The first lock has to be taken before the second one tries, and the reason has to be read
    // before the holder is reset, because the reset ends the hold it describes.
    const DataFolderLock::Taken taken = first->take();
    const DataFolderLock::Taken refused = second.take();
    const QString reason = second.busyReason();
    first.reset();

    EXPECT_EQ(taken, DataFolderLock::Taken::held);
    EXPECT_EQ(refused, DataFolderLock::Taken::busy);
    EXPECT_EQ(reason, QStringLiteral("Vellumo is using \"%1\" (process %2)")
                          .arg(folder())
                          .arg(QCoreApplication::applicationPid()));
    EXPECT_FALSE(QFileInfo::exists(lockFile()));
}

TEST_F(DataFolderLockTest, ARemovedFolderIsMadeAgainWithTheLockAndASecondHolderIsRefused)
{
    DataFolderLock lock(folder());
    ASSERT_EQ(lock.take(), DataFolderLock::Taken::held);
    // The lock file goes with the folder while the lock object still counts itself as the holder;
    // keep() has to notice the difference.
    ASSERT_TRUE(QDir(folder()).removeRecursively());

    // Two calls tell a repair from a steady state: the first finds the folder gone and reports
    // remade, the second finds the new lock file in place and reports intact.
    const DataFolderLock::Kept kept = lock.keep();
    const DataFolderLock::Kept again = lock.keep();

    EXPECT_EQ(kept, DataFolderLock::Kept::remade);
    EXPECT_EQ(again, DataFolderLock::Kept::intact);
    EXPECT_EQ(namedPid(), QCoreApplication::applicationPid());
    // Being in the same process does not help a second object: it is refused like a stranger.
    EXPECT_EQ(DataFolderLock(folder()).take(), DataFolderLock::Taken::busy);
}

// The folder went and another process took it before this one noticed: its
// lock is neither taken nor removed, until that process ends.
TEST_F(DataFolderLockTest, ALockAnotherRunningProcessTookIsLeftToIt)
{
    DataFolderLock lock(folder());
    ASSERT_EQ(lock.take(), DataFolderLock::Taken::held);
    ASSERT_TRUE(QDir(folder()).removeRecursively());
    test::LockHeldElsewhere other(folder());
    const qint64 otherPid = other.pid();
    // namedPid() also gives 0 when the file names nobody, so a pid of 0 here would let the
    // comparison below pass without any holder.
    ASSERT_NE(otherPid, 0);

    const DataFolderLock::Kept whileItRuns = lock.keep();
    // The name is read while the other process still holds the lock; after end() the next keep()
    // puts this process's pid there.
    const qint64 holder = namedPid();
    other.end();
    const DataFolderLock::Kept onceItEnded = lock.keep();

    EXPECT_EQ(whileItRuns, DataFolderLock::Kept::lost);
    EXPECT_EQ(holder, otherPid);
    EXPECT_EQ(onceItEnded, DataFolderLock::Kept::remade);
    EXPECT_EQ(namedPid(), QCoreApplication::applicationPid());
}

struct GuardedFolder {
    const char *label;
    const char *folder; // under the home folder
    bool withLockFile;
    bool guarded;
};

// GoogleTest finds this by argument-dependent lookup and prints the label when a row fails, rather
// than the raw bytes of the struct.
void PrintTo(const GuardedFolder &row, std::ostream *out)
{
    *out << row.label;
}

class DataFolderGuards : public DataFolderLockTest, public ::testing::WithParamInterface<GuardedFolder> {};

TEST_P(DataFolderGuards, WhenItHoldsALockFileOrIsTheDefaultFolder)
{
    const QString defaultFolder = m_home.filePath(QStringLiteral("Documents/vellumo"));
    ASSERT_TRUE(QDir().mkpath(defaultFolder));
    // The link must exist before the mkpath() below, which would otherwise make a real folder
    // called linked for that row.
    ASSERT_TRUE(QFile::link(defaultFolder, m_home.filePath(QStringLiteral("linked"))));
    const QString asked = m_home.filePath(QString::fromLatin1(GetParam().folder));
    QDir().mkpath(asked);
    if (GetParam().withLockFile)
        test::writeAll(DataFolderLock::lockPath(asked), "1\nvellumo\nhost\n");

    EXPECT_EQ(DataFolderLock::guards(asked, defaultFolder), GetParam().guarded);
}

// A folder is guarded for either of two reasons: it has a lock file, or it is the default folder
// once dots, parent steps and links are resolved. Documents/./x/../vellumo/ comes down to
// Documents/vellumo that way.
INSTANTIATE_TEST_SUITE_P(
    DataFolderLock, DataFolderGuards,
    ::testing::Values(GuardedFolder{"another folder", "elsewhere", false, false},
                      GuardedFolder{"another folder with a lock", "elsewhere", true, true},
                      GuardedFolder{"the default folder", "Documents/vellumo", false, true},
                      GuardedFolder{"the default folder spelt long", "Documents/./x/../vellumo/", false,
                                    true},
                      GuardedFolder{"the default folder through a link", "linked", false, true}),
    [](const ::testing::TestParamInfo<GuardedFolder> &info) {
        // GoogleTest allows only letters, digits and underscores in these names, so "the default
        // folder" becomes the_default_folder.
        QString name = QString::fromLatin1(info.param.label);
        return name.replace(QLatin1Char(' '), QLatin1Char('_')).toStdString();
    });

} // namespace
} // namespace vellumo
