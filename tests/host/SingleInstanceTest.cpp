#include "SingleInstance.h"

#include "models/Project.h"
#include "services/Folders.h"
#include "services/ProjectStore.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QUuid>

#include <gtest/gtest.h>

#include <functional>

namespace vellumo {
namespace {

constexpr int kPatienceMs = 30000;

// Runs the event loop until `done` holds or the patience runs out.
bool waitUntil(const std::function<bool()> &done)
{
    QElapsedTimer clock;
    clock.start();
    while (!done()) {
        if (clock.elapsed() > kPatienceMs)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    }
    return true;
}

Project project(const QString &name)
{
    Project made;
    made.id = QUuid::createUuid().toString(QUuid::WithoutBraces);
    made.name = name;
    return made;
}

QByteArray contents(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Starts the real program on a home folder of its own, so its data folder is
// "<home>/Documents/vellumo", with no window system.
class SingleInstanceTest : public ::testing::Test {
protected:
    SingleInstanceTest() : m_folders(m_home.filePath(QStringLiteral("Documents")))
    {
        const QString runtime = m_home.filePath(QStringLiteral("runtime"));
        QDir().mkpath(runtime);
        QFile::setPermissions(runtime,
                              QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        m_environment.insert(QStringLiteral("HOME"), m_home.path());
        m_environment.remove(QStringLiteral("XDG_CONFIG_HOME"));
        m_environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime);
        m_environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        // These tests read the copies' exit status; in a sanitizer build the
        // leak report of the platform's libraries would stand in its place.
        m_environment.insert(QStringLiteral("ASAN_OPTIONS"), QStringLiteral("detect_leaks=0"));
    }

    ~SingleInstanceTest() override
    {
        for (QProcess *copy : {&m_first, &m_second}) {
            if (copy->state() != QProcess::NotRunning) {
                copy->kill();
                copy->waitForFinished();
            }
        }
    }

    void start(QProcess &copy)
    {
        copy.setProcessEnvironment(m_environment);
        copy.start(QStringLiteral(VELLUMO_PROGRAM), {});
        ASSERT_TRUE(copy.waitForStarted());
    }

    // Starts the first copy and waits until it holds the data folder.
    void startOwner()
    {
        start(m_first);
        // The lock file is created first and its owner's id written after;
        // a copy killed in between would leave a lock nobody can judge.
        ASSERT_TRUE(waitUntil([this] { return QFileInfo(data() + QStringLiteral("/.lock")).size() > 0; }));
    }

    // True when `copy` ended by itself with exit status 0.
    static bool leftCleanly(QProcess &copy)
    {
        return waitUntil([&copy] { return copy.state() == QProcess::NotRunning; }) &&
               copy.exitStatus() == QProcess::NormalExit && copy.exitCode() == 0;
    }

    QString data() const { return m_folders.data(); }

    void save(const QList<Project> &projects)
    {
        ProjectStore store(m_folders);
        store.save(projects).waitForFinished();
    }

    QStringList savedNames()
    {
        ProjectStore store(m_folders);
        QStringList names;
        for (const Project &saved : store.load().result())
            names << saved.name;
        names.sort();
        return names;
    }

    QTemporaryDir m_home;
    FixedFolders m_folders;
    QProcessEnvironment m_environment = QProcessEnvironment::systemEnvironment();
    QProcess m_first;
    QProcess m_second;
};

TEST_F(SingleInstanceTest, ASecondStartRaisesTheRunningCopyAndLeavesItsProjectsAlone)
{
    SingleInstance running(data());
    ASSERT_TRUE(running.acquire());
    QSignalSpy raised(&running, &SingleInstance::raiseRequested);
    save({project(QStringLiteral("From A")), project(QStringLiteral("From B"))});
    const QByteArray before = contents(data() + QStringLiteral("/projects.json"));

    start(m_second);

    EXPECT_TRUE(leftCleanly(m_second));
    EXPECT_EQ(raised.count(), 1);
    EXPECT_EQ(contents(data() + QStringLiteral("/projects.json")), before);
    EXPECT_EQ(savedNames(), QStringList({QStringLiteral("From A"), QStringLiteral("From B")}));
}

TEST_F(SingleInstanceTest, TwoStartsOfTheProgramLeaveOneCopyRunning)
{
    save({project(QStringLiteral("Kept"))});
    startOwner();

    start(m_second);

    EXPECT_TRUE(leftCleanly(m_second));
    EXPECT_EQ(m_first.state(), QProcess::Running);
    SingleInstance later(data());
    EXPECT_FALSE(later.acquire());
    EXPECT_TRUE(later.wakeOwner());
    EXPECT_EQ(savedNames(), QStringList({QStringLiteral("Kept")}));
}

// A power cut right after a copy created its lock leaves the lock empty.
TEST_F(SingleInstanceTest, TakesOverALockThatNamesNobodyOnlyOnceItIsOld)
{
    const QString path = data() + QStringLiteral("/.lock");
    ASSERT_TRUE(QDir().mkpath(data()));
    QFile empty(path);
    ASSERT_TRUE(empty.open(QIODevice::WriteOnly));

    SingleInstance starting(data());
    const bool takenWhileNew = starting.acquire();
    ASSERT_TRUE(
        empty.setFileTime(QDateTime::currentDateTime().addSecs(-3600), QFileDevice::FileModificationTime));
    empty.close();
    SingleInstance next(data());
    const bool takenWhenOld = next.acquire();

    EXPECT_FALSE(takenWhileNew);
    EXPECT_TRUE(takenWhenOld);
    EXPECT_GT(QFileInfo(path).size(), 0);
    EXPECT_FALSE(SingleInstance(data()).acquire());
}

TEST_F(SingleInstanceTest, TakesOverTheFolderOfACopyThatCrashed)
{
    startOwner();
    m_first.kill();
    ASSERT_TRUE(m_first.waitForFinished());
    ASSERT_TRUE(QFile::exists(data() + QStringLiteral("/.lock")));

    SingleInstance next(data());
    ASSERT_TRUE(next.acquire());
    QSignalSpy raised(&next, &SingleInstance::raiseRequested);
    start(m_second);

    EXPECT_TRUE(leftCleanly(m_second));
    EXPECT_EQ(raised.count(), 1);
}

// The folder goes while the copy runs (a user cleaning up, a sync tool): the
// copy makes it again with its lock and its projects, so a later start still
// finds it taken.
TEST_F(SingleInstanceTest, ARunningCopyMakesItsRemovedFolderAgainAndStaysTheOnlyOne)
{
    save({project(QStringLiteral("Kept"))});
    // The copy describes its widgets there: its home lists the project once
    // it has read the file.
    const QString probe = m_home.filePath(QStringLiteral("probe.json"));
    m_environment.insert(QStringLiteral("VELLUMO_TEST_PROBE"), probe);
    startOwner();
    ASSERT_TRUE(waitUntil([&probe] { return contents(probe).contains("\"Kept\""); }));

    // Moved away first, so that the copy cannot make the folder again while
    // it is being emptied.
    ASSERT_TRUE(QDir().rename(data(), data() + QStringLiteral(".gone")));
    ASSERT_TRUE(QDir(data() + QStringLiteral(".gone")).removeRecursively());
    ASSERT_TRUE(waitUntil([this] {
        return QFileInfo(data() + QStringLiteral("/.lock")).size() > 0 &&
               QFileInfo::exists(data() + QStringLiteral("/projects.json"));
    }));
    start(m_second);

    EXPECT_TRUE(leftCleanly(m_second));
    EXPECT_EQ(m_first.state(), QProcess::Running);
    EXPECT_EQ(contents(data() + QStringLiteral("/.lock")).split('\n').value(0).toLongLong(),
              m_first.processId());
    EXPECT_EQ(savedNames(), QStringList({QStringLiteral("Kept")}));
}

} // namespace
} // namespace vellumo
