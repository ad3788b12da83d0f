#pragma once

#include "models/Project.h"
#include "models/ProjectJson.h"
#include "services/TaggedError.h"

#include <QByteArray>
#include <QFuture>
#include <QList>
#include <QString>

#include <memory>

namespace vellumo {

class Folders;
class ProjectFile;
class SerialWorker;

// The failure of a save, carried by its future: `message()` says in words
// what went wrong, e.g. `projects.json: could not save in "/home/ann/
// Documents/vellumo": Permission denied`. Catch it with
// `future.onFailed(context, [](const StoreError &error) { ... })`; a
// continuation attached with `then` is skipped and passes the failure on.
struct StoreErrorTag;
using StoreError = TaggedError<StoreErrorTag>;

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
    QFuture<Parsed<QList<Project>>> loadChecked();

    // Replaces the file with `projects` in list order. Finishes once the data
    // is on disk; fails with a StoreError. The old file stays whole until the
    // new one replaces it, and a file that could not be read is first set
    // aside as "projects.unreadable-<date>-<time>.json".
    QFuture<void> save(const QList<Project> &projects);

    // Where the projects file is at this moment.
    QString filePath() const;

private:
    const Folders &m_folders;
    std::unique_ptr<ProjectFile> m_file;
    // Declared last so that it is destroyed first, finishing the work that
    // still uses `m_file`.
    std::unique_ptr<SerialWorker> m_worker;
};

} // namespace vellumo
