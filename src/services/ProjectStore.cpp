#include "services/ProjectStore.h"

#include "services/DurableWrite.h"
#include "services/Folders.h"
#include "services/NamedShots.h"
#include "services/ProjectFile.h"
#include "services/SerialWorker.h"

#include <QPromise>

#include <exception>
#include <type_traits>
#include <utility>

namespace vellumo {

namespace {

// Runs `work` on `worker` and hands its result, or the StoreError it
// throws, to the returned future.
template <typename Work> auto enqueue(SerialWorker &worker, Work work)
{
    using Result = std::invoke_result_t<Work &>;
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
        promise->finish();
    });
    return future;
}

} // namespace

ProjectStore::ProjectStore(const Folders &folders)
    : m_folders(folders), m_file(std::make_unique<ProjectFile>()), m_worker(std::make_unique<SerialWorker>())
{}

ProjectStore::~ProjectStore() = default;

QFuture<QList<Project>> ProjectStore::load()
{
    return enqueue(*m_worker, [file = m_file.get(), folder = m_folders.data()] {
        removeStaleTemporaries(folder);
        // An unusable file is absorbed on purpose: the user starts with no projects.
        return file->read(folder).value.value_or(QList<Project>());
    });
}

QFuture<Parsed<QList<Project>>> ProjectStore::loadChecked()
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

QFuture<void> ProjectStore::save(const QList<Project> &projects)
{
    return enqueue(*m_worker, [file = m_file.get(), folder = m_folders.data(), projects] {
        if (QString error = file->write(folder, projects); !error.isEmpty()) {
            throw StoreError(error);
        }
    });
}

QString ProjectStore::filePath() const
{
    return m_folders.data() + QLatin1Char('/') + QLatin1String(kProjectsFileName);
}

} // namespace vellumo
