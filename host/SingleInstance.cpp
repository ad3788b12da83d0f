#include "SingleInstance.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>
#include <QThread>

#include <unistd.h>

namespace vellumo {

namespace {

const QByteArray kRaise = QByteArrayLiteral("raise\n");
const QByteArray kRaised = QByteArrayLiteral("ok\n");

// How long one try to reach the owner may take.
constexpr int kTryMs = 1000;

// Longer than any copy takes between creating its lock and naming itself in it.
constexpr qint64 kUnreadableLockMs = 10000;

QString lockPath(const QString &folder)
{
    return folder + QStringLiteral("/.lock");
}

} // namespace

SingleInstance::SingleInstance(const QString &dataFolder, QObject *parent)
    : QObject(parent), m_folder(QDir::cleanPath(QDir(dataFolder).absolutePath())), m_lock(lockPath(m_folder))
{
    // Staleness is decided by whether the holder still runs, never by age:
    // a copy may stay open for weeks.
    m_lock.setStaleLockTime(0);
}

SingleInstance::~SingleInstance() = default;

QString SingleInstance::serverName(const QString &dataFolder)
{
    const QString folder = QDir::cleanPath(QDir(dataFolder).absolutePath());
    const QByteArray hash = QCryptographicHash::hash(folder.toUtf8(), QCryptographicHash::Sha1).toHex();
    // The user's id keeps two users of one machine apart in the shared
    // temporary folder.
    return QStringLiteral("vellumo-%1-%2").arg(::getuid()).arg(QString::fromLatin1(hash.left(20)));
}

bool SingleInstance::acquire()
{
    QDir().mkpath(m_folder);
    if (!m_lock.tryLock(0) && !takeOverUnreadableLock()) {
        if (m_lock.error() == QLockFile::LockFailedError)
            return false;
        // The folder cannot hold a lock; saving there fails as well, with
        // its own message.
        return true;
    }
    m_server = new QLocalServer(this);
    m_server->setSocketOptions(QLocalServer::UserAccessOption);
    const QString name = serverName(m_folder);
    // Only the lock's owner listens, so a socket left by a crashed copy can go.
    QLocalServer::removeServer(name);
    m_server->listen(name);
    connect(m_server, &QLocalServer::newConnection, this, &SingleInstance::answer);
    return true;
}

// A lock is created first and its holder written into it after, so a crash or
// a power cut in between leaves a lock that names nobody, and that Qt, which
// judges a lock only by its holder here, would keep for good. Once it is older
// than any copy takes to write its holder, it goes. Two copies starting at once
// take turns, as Qt's own removal of stale locks does, so that neither removes
// the lock the other has just taken.
bool SingleInstance::takeOverUnreadableLock()
{
    if (m_lock.error() != QLockFile::LockFailedError)
        return false;
    QLockFile turn(lockPath(m_folder) + QStringLiteral(".rmlock"));
    if (!turn.tryLock(kTryMs))
        return false;
    qint64 pid = 0;
    QString host;
    QString program;
    const QFileInfo lock(lockPath(m_folder));
    if (m_lock.getLockInfo(&pid, &host, &program) || !lock.exists() ||
        qAbs(lock.lastModified().msecsTo(QDateTime::currentDateTime())) < kUnreadableLockMs)
        return false;
    return m_lock.removeStaleLockFile() && m_lock.tryLock(0);
}

void SingleInstance::answer()
{
    while (QLocalSocket *socket = m_server->nextPendingConnection()) {
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        connect(socket, &QLocalSocket::readyRead, this, [this, socket] {
            if (!socket->canReadLine())
                return;
            if (socket->readLine() == kRaise) {
                socket->write(kRaised);
                socket->flush();
                Q_EMIT raiseRequested();
            }
            socket->disconnectFromServer();
        });
    }
}

bool SingleInstance::wakeOwner(int timeoutMs)
{
    const QString name = serverName(m_folder);
    QElapsedTimer clock;
    clock.start();
    do {
        QLocalSocket socket;
        socket.connectToServer(name);
        if (socket.waitForConnected(kTryMs)) {
            socket.write(kRaise);
            socket.flush();
            while (!socket.canReadLine() && socket.waitForReadyRead(kTryMs)) {
            }
            if (socket.canReadLine() && socket.readLine() == kRaised)
                return true;
        }
        // The owner may have locked the folder and not be listening yet.
        QThread::msleep(50);
    } while (clock.elapsed() < timeoutMs);
    return false;
}

} // namespace vellumo
