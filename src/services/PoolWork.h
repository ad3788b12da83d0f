#pragma once

#include <QMetaObject>
#include <QObject>
#include <QPromise>
#include <QString>
#include <QThreadPool>

#include <condition_variable>
#include <mutex>
#include <utility>

namespace vellumo {

// A job that runs `work` and hands its result to `resume` on the thread of
// `context`, through a queued call: once `context` is destroyed, `resume`
// never runs.
template <typename Work, typename Resume> auto resumingOn(QObject *context, Work work, Resume resume)
{
    return [context, work = std::move(work), resume = std::move(resume)]() mutable {
        auto result = work();
        QMetaObject::invokeMethod(
            context,
            [resume = std::move(resume), result = std::move(result)]() mutable { resume(std::move(result)); },
            Qt::QueuedConnection);
    };
}

// Runs `work` on `pool` and hands its result to `resume` on the thread of
// `context` (see resumingOn). The owner of both waits for the pool before it
// destroys `context`, so that no work outlives what it resumes on.
template <typename Work, typename Resume>
void runInPool(QThreadPool &pool, QObject *context, Work work, Resume resume)
{
    pool.start(resumingOn(context, std::move(work), std::move(resume)));
}

// Work on Qt's global thread pool that its owner can wait for without waiting
// for anyone else's. Qt's raster engine and image conversions split large
// fills across the global pool's threads and wait for them, unless the
// calling thread is one of those threads. Work that already runs side by side
// (export draws whole pages at once) gains nothing from that split and pays
// for every handoff, so it runs on the global pool itself.
class GlobalPoolWork final {
public:
    GlobalPoolWork() = default;
    ~GlobalPoolWork() { waitForDone(); }

    GlobalPoolWork(const GlobalPoolWork &) = delete;
    GlobalPoolWork &operator=(const GlobalPoolWork &) = delete;

    // runInPool on the global pool. `context` must outlive the wait.
    template <typename Work, typename Resume> void run(QObject *context, Work work, Resume resume)
    {
        {
            const std::lock_guard lock(m_mutex);
            ++m_running;
        }
        // Counted done only once the result is on its way, so that the
        // owner's wait keeps `context` alive until then.
        QThreadPool::globalInstance()->start(
            [this, job = resumingOn(context, std::move(work), std::move(resume))]() mutable {
                job();
                const std::lock_guard lock(m_mutex);
                if (--m_running == 0)
                    m_idle.notify_all();
            });
    }

    // Lets at least `count` pieces of work run at once; the global pool
    // otherwise stops at one thread a core.
    static void allowAtOnce(int count)
    {
        QThreadPool *pool = QThreadPool::globalInstance();
        if (pool->maxThreadCount() < count)
            pool->setMaxThreadCount(count);
    }

    // Blocks until all the work run here has finished.
    void waitForDone()
    {
        std::unique_lock lock(m_mutex);
        m_idle.wait(lock, [this] { return m_running == 0; });
    }

private:
    std::mutex m_mutex;
    std::condition_variable m_idle;
    int m_running = 0;
};

// Ends `promise` with an `Error` that says `message`.
template <typename Error, typename T> void fail(QPromise<T> &promise, const QString &message)
{
    promise.setException(Error(message));
    promise.finish();
}

} // namespace vellumo
