#pragma once

#include <QString>

#include <memory>
#include <optional>

class QLockFile;

namespace vellumo {

// The lock that makes one process at a time the writer of a data folder: the
// file ".lock" in it, naming the process that holds it. Vellumo holds it for
// as long as it runs; the command line takes it for one write. A lock whose
// holder no longer runs is taken over, and so is one that names nobody once it
// is older than any holder takes to name itself (a crash between creating the
// lock and writing into it leaves such a lock).
//
// Not thread-safe: one thread at a time. The holder may take the lock on one
// thread and hand it to another (the project store's worker) for good.
class DataFolderLock final {
public:
    enum class Taken {
        // This process holds the folder now.
        held,
        // Another running process holds it; `holder()` says which.
        busy,
        // The folder cannot hold a lock at all (a read-only folder); writing
        // there fails as well, with its own reason.
        unlockable,
    };

    // What `keep()` found.
    enum class Kept {
        // The lock is still this process's, or was never to be had.
        intact,
        // The folder or its lock had been removed; both were made again.
        remade,
        // Another running process holds the folder now; this one must not
        // write there.
        lost,
    };

    // The process a lock names.
    struct Holder {
        qint64 pid = 0;
        // The program's file name, e.g. "vellumo" or "vellumo-cli".
        QString program;
    };

    explicit DataFolderLock(const QString &folder);
    // Releases the lock when this process holds it.
    ~DataFolderLock();

    DataFolderLock(const DataFolderLock &) = delete;
    DataFolderLock &operator=(const DataFolderLock &) = delete;

    // Makes the folder when missing and takes the lock.
    Taken take();
    bool isHeld() const;

    // For the holder, before it writes: when the folder or the lock was
    // removed behind its back, makes both again. A process that could not
    // take the lock before tries again here.
    Kept keep();

    // The process named in the folder's lock, when there is one that names
    // somebody.
    std::optional<Holder> holder() const;
    // Why a write into the folder must wait, in words:
    // `Vellumo is using "/home/ann/Documents/vellumo" (process 1234)`.
    QString busyReason() const;

    // The folder, made absolute and clean.
    const QString &folder() const { return m_folder; }
    // "<folder>/.lock".
    static QString lockPath(const QString &folder);
    // Whether `folder` is one whose writes take the lock: it holds a lock
    // file, or it is the default data folder `defaultFolder`.
    static bool guards(const QString &folder, const QString &defaultFolder);

private:
    bool takeOverUnreadableLock();
    bool namesThisProcess() const;

    QString m_folder;
    std::unique_ptr<QLockFile> m_lock;
};

} // namespace vellumo
