#include "SingleInstance.h"

#include <QCryptographicHash>
#include <QDir>
#include <QElapsedTimer>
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

} // namespace

SingleInstance::SingleInstance(const QString &dataFolder, QObject *parent)
    : QObject(parent), m_folder(QDir::cleanPath(QDir(dataFolder).absolutePath())), m_lock(m_folder)
{}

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
    switch (m_lock.take()) {
    case DataFolderLock::Taken::busy:
        return false;
    case DataFolderLock::Taken::unlockable:
        // The folder cannot hold a lock; saving there fails as well, with
        // its own message.
        return true;
    case DataFolderLock::Taken::held:
        break;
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
