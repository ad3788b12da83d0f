#pragma once

#include "models/Project.h"
#include "models/ProjectJson.h"
#include "services/ProjectFile.h"
#include "services/TaggedError.h"

#include <QByteArray>
#include <QFuture>
#include <QList>
#include <QSet>
#include <QString>

#include <memory>
#include <optional>

namespace vellumo {

class DataFolderLock;
class Folders;
class SerialWorker;

// The failure of a save, carried by its future: `message()` says in words
// what went wrong, e.g. `projects.json: could not save in "/home/ann/
// Documents/vellumo": Permission denied`. Catch it with
// `future.onFailed(context, [](const StoreError &error) { ... })`; a
// continuation attached with `then` is skipped and passes the failure on.
struct StoreErrorTag;
using StoreError = TaggedError<StoreErrorTag>;

// What a save found besides writing the list, for the user to hear of.
struct SaveReport {
    // The name the version another program had written was kept under,
    // beside the new file; empty when the file was as last read or written.
    QString keptOutsideAs;
    // The data folder or its lock had been removed; both were made again.
    bool folderRemade = false;
};

// Reads and writes the projects file, data folder + "/projects.json", where
// the data folder is asked of `folders` on every call.
//
// Every operation returns at once; the file work runs on the store's own
// worker thread, one operation at a time in the order they were asked for,
// so overlapping saves reach the file in call order and a load sees every
// save asked before it. The futures finish on that worker: resume on the
// caller's thread with `whenFinished` or `finishedOn`. Destroying the store
// waits for the work already asked for.
class ProjectStore final {
public:
    // `folders` must outlive the store.
    explicit ProjectStore(const Folders &folders);
    ~ProjectStore();

    ProjectStore(const ProjectStore &) = delete;
    ProjectStore &operator=(const ProjectStore &) = delete;

    // All stored projects, newest `updatedAt` first. A missing, unreadable
    // or malformed file gives an empty list, silently, and is left as it is.
    // Never fails.
    QFuture<QList<Project>> load();

    // As `load()`, but an unusable file gives its reason instead, e.g.
    // `projects.json: "weight" must be an integer at [0].scenes[2].text`.
    // A missing file is not an error.
    QFuture<Result<QList<Project>>> loadChecked();

    // The first load of a session: as `loadChecked`, but a file that exists
    // and cannot be used is set aside at once as
    // "projects.unreadable-<date>-<time>.json", and the result says why and
    // where it went. Never fails.
    QFuture<ProjectsLoad> loadForSession();

    // Every shot id that a projects file in the data folder names, the
    // copies set aside beside it included (see `namedShotIds`); absent when
    // one of them could not be read. Runs after every save asked before it,
    // so it sees them on disk.
    QFuture<std::optional<QSet<QString>>> namedShots();

    // Replaces the file with `projects` in list order. Finishes once the data
    // is on disk; fails with a StoreError. The old file stays whole until the
    // new one replaces it; a file that could not be read is first set aside
    // as "projects.unreadable-<date>-<time>.json", and one that another
    // program changed as "projects.outside-<date>-<time>.json". With a lock
    // set, the lock is kept first (made again with its folder when they were
    // removed), and a save while another process holds the folder fails.
    QFuture<SaveReport> save(const QList<Project> &projects);

    // The lock this process holds on the data folder, kept before every
    // save; null (the default) for none. From now on only the store's worker
    // uses it; it must outlive the store.
    void setLock(DataFolderLock *lock) { m_lock = lock; }
    // Keeps the lock as a save does, without saving: true when the folder or
    // the lock had been removed and were made again. Fails with a StoreError
    // while another process holds the folder. Finishes on the worker.
    QFuture<bool> keepLock();

    // Where the projects file is at this moment.
    QString filePath() const;

private:
    const Folders &m_folders;
    DataFolderLock *m_lock = nullptr;
    std::unique_ptr<ProjectFile> m_file;
    // Declared last so that it is destroyed first, finishing the work that
    // still uses `m_file`.
    std::unique_ptr<SerialWorker> m_worker;
};

} // namespace vellumo
