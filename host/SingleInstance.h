#pragma once

#include <QLockFile>
#include <QObject>
#include <QString>

class QLocalServer;

namespace vellumo {

// One running copy per data folder. The copy that locks the folder owns it:
// only that copy reads and saves the projects file, and it listens on a local
// socket named after the folder. A later start finds the lock taken, asks the
// owner to come to the front and leaves; two copies never save over each
// other's projects. A lock left by a copy that crashed is taken over, and
// so is one that names no holder once it is older than a few seconds.
class SingleInstance final : public QObject {
    Q_OBJECT

public:
    explicit SingleInstance(const QString &dataFolder, QObject *parent = nullptr);
    ~SingleInstance() override;

    // Takes the folder for this copy and starts listening. False when a
    // running copy holds it; true also when the folder cannot be locked at
    // all (a read-only folder), where no copy can save anyway.
    bool acquire();

    // Asks the copy that holds the folder to come to the front, retrying
    // for `timeoutMs` while it is still starting up. True once it answered.
    bool wakeOwner(int timeoutMs = 5000);

    // The local socket's name for `dataFolder`.
    static QString serverName(const QString &dataFolder);

Q_SIGNALS:
    // A later start asked this copy to show its window.
    void raiseRequested();

private:
    bool takeOverUnreadableLock();
    void answer();

    QString m_folder;
    QLockFile m_lock;
    QLocalServer *m_server = nullptr;
};

} // namespace vellumo
