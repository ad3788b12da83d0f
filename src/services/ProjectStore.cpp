/*
 * Runs the projects file's loads, saves and lock checks as tasks on one worker and hands back
 * futures. Each method captures what its task needs at the moment of the call, then `enqueue`
 * posts it and carries the result or exception into the future. A save first goes through `keep`,
 * so a lost lock stops it before the file is touched.
 */
#include "services/ProjectStore.h"

#include "services/DataFolderLock.h"
#include "services/DurableWrite.h"
#include "services/Folders.h"
#include "services/NamedShots.h"
#include "services/ProjectFile.h"
#include "services/SerialWorker.h"

#include <QPromise>

#include <exception>
#include <optional>
#include <type_traits>
#include <utility>

namespace vellumo {

namespace {

// Runs `work` on `worker` and hands its result, or the StoreError it
// throws, to the returned future.
template <typename Work> auto enqueue(SerialWorker &worker, Work work)
{
    using Result = std::invoke_result_t<Work &>;
    // The caller's future and the posted task share this state, so the promise must outlive this
    // function.
    auto promise = std::make_shared<QPromise<Result>>();
    QFuture<Result> future = promise->future();
    promise->start();
    worker.post([promise, work = std::move(work)]() mutable {
        try {
            if constexpr (std::is_void_v<Result>) {
                work();
            } else {
                promise->addResult(work());
            }
        } catch (const StoreError &error) {
            promise->setException(error);
        } catch (...) {
            promise->setException(std::current_exception());
        }
        // Reached after success and failure alike, since both handlers fall through to it.
        promise->finish();
    });
    return future;
}

// Keeps `lock`, when there is one, before anything is written into its
// folder: true when the folder or the lock had to be made again.
bool keep(DataFolderLock *lock)
{
    if (!lock) {
        return false;
    }
    switch (lock->keep()) {
    case DataFolderLock::Kept::intact:
        return false;
    case DataFolderLock::Kept::remade:
        return true;
    case DataFolderLock::Kept::lost:
        // Leaves the switch for the throws below; `keep` returns normally only while the lock is
        // held.
        break;
    }
    const std::optional<DataFolderLock::Holder> holder = lock->holder();
    const QString pid = holder ? QString::number(holder->pid) : QStringLiteral("unknown");
    // The command line tool gets its own message, which promises another try instead of asking the
    // user to close a program.
    if (holder && holder->program == QLatin1String("vellumo-cli")) {
        throw StoreError(
            QStringLiteral("%1: vellumo-cli (process %2) is writing into \"%3\"; saving again shortly")
                .arg(QLatin1String(kProjectsFileName), pid, lock->folder()));
    }
    throw StoreError(
        QStringLiteral("%1: another copy of Vellumo (process %2) took over \"%3\"; close one of them")
            .arg(QLatin1String(kProjectsFileName), pid, lock->folder()));
}

} // namespace

ProjectStore::ProjectStore(const Folders &folders)
    : m_folders(folders), m_file(std::make_unique<ProjectFile>()), m_worker(std::make_unique<SerialWorker>())
{}

ProjectStore::~ProjectStore() = default;

QFuture<QList<Project>> ProjectStore::load()
{
    // The folder is read on the caller's thread, so a later change of folder does not affect a
    // task already queued. The raw file pointer holds because the worker is destroyed before
    // `m_file`.
    return enqueue(*m_worker, [file = m_file.get(), folder = m_folders.data()] {
        removeStaleTemporaries(folder);
        // An unusable file is absorbed on purpose: the user starts with no projects.
        return file->read(folder).valueOr(QList<Project>());
    });
}

QFuture<Result<QList<Project>>> ProjectStore::loadChecked()
{
    return enqueue(*m_worker, [file = m_file.get(), folder = m_folders.data()] {
        removeStaleTemporaries(folder);
        return file->read(folder);
    });
}

QFuture<ProjectsLoad> ProjectStore::loadForSession()
{
    return enqueue(*m_worker, [file = m_file.get(), folder = m_folders.data()] {
        removeStaleTemporaries(folder);
        return file->readOrSetAside(folder);
    });
}

QFuture<std::optional<QSet<QString>>> ProjectStore::namedShots()
{
    return enqueue(*m_worker, [folder = m_folders.data()] { return namedShotIds(folder); });
}

QFuture<SaveReport> ProjectStore::save(const QList<Project> &projects)
{
    // The list and the lock pointer are captured by value: later edits to the caller's list, or a
    // later `setLock`, do not reach this save.
    return enqueue(*m_worker, [file = m_file.get(), folder = m_folders.data(), lock = m_lock, projects] {
        SaveReport report;
        report.folderRemade = keep(lock);
        // An empty string means success; a reason is thrown so that it fails the future.
        if (QString error = file->write(folder, projects, &report.keptOutsideAs); !error.isEmpty()) {
            throw StoreError(error);
        }
        return report;
    });
}

QFuture<bool> ProjectStore::keepLock()
{
    return enqueue(*m_worker, [lock = m_lock] { return keep(lock); });
}

QString ProjectStore::filePath() const
{
    return m_folders.data() + QLatin1Char('/') + QLatin1String(kProjectsFileName);
}

} // namespace vellumo
