#pragma once

#include "services/DataFolderLock.h"

#include <QObject>
#include <QString>

class QLocalServer;

namespace vellumo {

// One running copy per data folder. The copy that locks the folder owns it:
// only that copy reads and saves the projects file, and it listens on a local
// socket named after the folder. A later start finds the lock taken, asks the
// owner to come to the front and leaves; two copies never save over each
// other's projects. The lock itself is a DataFolderLock, which the command
// line's writes take as well.
class SingleInstance final : public QObject {
    Q_OBJECT

public:
    explicit SingleInstance(const QString &dataFolder, QObject *parent = nullptr);
    ~SingleInstance() override;

    // Takes the folder for this copy and starts listening. False when a
    // running copy holds it; true also when the folder cannot be locked at
    // all (a read-only folder), where no copy can save anyway.
    bool acquire();

    // The folder's lock, for the store to keep while the copy runs. After
    // `acquire()` only the store uses it, on its own thread.
    DataFolderLock &lock() { return m_lock; }

    // Asks the copy that holds the folder to come to the front, retrying
    // for `timeoutMs` while it is still starting up. True once it answered.
    bool wakeOwner(int timeoutMs = 5000);

    // The local socket's name for `dataFolder`.
    static QString serverName(const QString &dataFolder);

Q_SIGNALS:
    // A later start asked this copy to show its window.
    void raiseRequested();

private:
    void answer();

    QString m_folder;
    DataFolderLock m_lock;
    QLocalServer *m_server = nullptr;
};

} // namespace vellumo
