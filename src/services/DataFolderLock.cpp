#include "services/DataFolderLock.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QSysInfo>

#include <cerrno>

#include <signal.h>

namespace vellumo {

namespace {

// How long one wait for the turn to judge a lock may take.
constexpr int kTurnMs = 1000;

// Longer than any process takes between creating its lock and naming itself
// in it.
constexpr qint64 kUnreadableLockMs = 10000;

QString cleanFolder(const QString &folder)
{
    return QDir::cleanPath(QDir(folder).absolutePath());
}

// The same folder once links are followed, as far as both exist.
QString canonicalFolder(const QString &folder)
{
    const QString clean = cleanFolder(folder);
    const QString canonical = QFileInfo(clean).canonicalFilePath();
    return canonical.isEmpty() ? clean : canonical;
}

bool isYoung(const QString &path)
{
    const QFileInfo lock(path);
    return lock.exists() &&
           qAbs(lock.lastModified().msecsTo(QDateTime::currentDateTime())) < kUnreadableLockMs;
}

// As Qt judges a lock: a process of another machine cannot be asked and
// counts as running; a pid now used by another program does not.
bool isRunning(qint64 pid, const QString &program, const QString &host)
{
    if (!host.isEmpty() && host != QSysInfo::machineHostName())
        return true;
    if (pid <= 0 || (::kill(pid_t(pid), 0) != 0 && errno != EPERM))
        return false;
    const QString running =
        QFileInfo(QFile::symLinkTarget(QStringLiteral("/proc/%1/exe").arg(pid))).fileName();
    return running.isEmpty() || program.isEmpty() || running == program;
}

} // namespace

DataFolderLock::DataFolderLock(const QString &folder)
    : m_folder(cleanFolder(folder)), m_lock(std::make_unique<QLockFile>(lockPath(m_folder)))
{
    // Staleness is decided by whether the holder still runs, never by age:
    // a copy may stay open for weeks.
    m_lock->setStaleLockTime(0);
}

DataFolderLock::~DataFolderLock()
{
    // QLockFile removes whatever file bears its name when it ends. Once
    // another process holds the folder, that file is the other's lock, so the
    // spent QLockFile is left unended on purpose.
    if (m_lock->isLocked() && !namesThisProcess())
        (void)m_lock.release();
}

QString DataFolderLock::lockPath(const QString &folder)
{
    return folder + QStringLiteral("/.lock");
}

bool DataFolderLock::guards(const QString &folder, const QString &defaultFolder)
{
    return QFileInfo::exists(lockPath(cleanFolder(folder))) ||
           canonicalFolder(folder) == canonicalFolder(defaultFolder);
}

DataFolderLock::Taken DataFolderLock::take()
{
    QDir().mkpath(m_folder);
    if (m_lock->tryLock(0) || takeOverUnreadableLock())
        return Taken::held;
    return m_lock->error() == QLockFile::LockFailedError ? Taken::busy : Taken::unlockable;
}

bool DataFolderLock::isHeld() const
{
    return m_lock->isLocked();
}

// A lock is created first and its holder written into it after, so a crash or
// a power cut in between leaves a lock that names nobody, and that Qt, which
// judges a lock only by its holder here, would keep for good. Once it is older
// than any process takes to write its holder, it goes. Two processes starting
// at once take turns, as Qt's own removal of stale locks does, so that neither
// removes the lock the other has just taken.
bool DataFolderLock::takeOverUnreadableLock()
{
    if (m_lock->error() != QLockFile::LockFailedError)
        return false;
    QLockFile turn(lockPath(m_folder) + QStringLiteral(".rmlock"));
    if (!turn.tryLock(kTurnMs))
        return false;
    if (holder() || !QFileInfo::exists(lockPath(m_folder)) || isYoung(lockPath(m_folder)))
        return false;
    return m_lock->removeStaleLockFile() && m_lock->tryLock(0);
}

// The QLockFile still counts itself locked after its file went with the
// folder; unlocking it removes whatever bears the lock's name. So the name is
// first filled with a placeholder, or found to hold a stale lock, and only
// then is the old lock let go and a new one taken, all in the same turn that
// other processes take to judge a lock.
DataFolderLock::Kept DataFolderLock::keep()
{
    if (!m_lock->isLocked())
        return take() == Taken::busy ? Kept::lost : Kept::intact;
    if (namesThisProcess())
        return Kept::intact;

    QDir().mkpath(m_folder);
    const QString path = lockPath(m_folder);
    QLockFile turn(path + QStringLiteral(".rmlock"));
    if (!turn.tryLock(kTurnMs))
        return Kept::lost;
    if (!QFileInfo::exists(path)) {
        QFile placeholder(path);
        if (!placeholder.open(QIODevice::WriteOnly | QIODevice::NewOnly))
            // Taken this moment by a process starting up, or the folder
            // cannot be written at all, where the write fails with its reason.
            return QFileInfo::exists(path) ? Kept::lost : Kept::intact;
    } else {
        qint64 pid = 0;
        QString program;
        QString host;
        const bool named = m_lock->getLockInfo(&pid, &host, &program);
        if (named ? isRunning(pid, program, host) : isYoung(path))
            return Kept::lost;
    }
    m_lock->unlock();
    if (m_lock->tryLock(0))
        return Kept::remade;
    return m_lock->error() == QLockFile::LockFailedError ? Kept::lost : Kept::intact;
}

std::optional<DataFolderLock::Holder> DataFolderLock::holder() const
{
    qint64 pid = 0;
    QString host;
    QString program;
    if (!m_lock->getLockInfo(&pid, &host, &program))
        return std::nullopt;
    return Holder{pid, program};
}

QString DataFolderLock::busyReason() const
{
    const std::optional<Holder> named = holder();
    if (!named)
        return QStringLiteral("Vellumo is starting up in \"%1\"").arg(m_folder);
    if (named->program == QLatin1String("vellumo-cli"))
        return QStringLiteral("vellumo-cli is writing into \"%1\" (process %2)")
            .arg(m_folder)
            .arg(named->pid);
    return QStringLiteral("Vellumo is using \"%1\" (process %2)").arg(m_folder).arg(named->pid);
}

bool DataFolderLock::namesThisProcess() const
{
    qint64 pid = 0;
    QString host;
    QString program;
    return m_lock->getLockInfo(&pid, &host, &program) && pid == QCoreApplication::applicationPid() &&
           (host.isEmpty() || host == QSysInfo::machineHostName());
}

} // namespace vellumo
