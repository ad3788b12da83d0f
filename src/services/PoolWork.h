#pragma once

#include <QMetaObject>
#include <QObject>
#include <QPromise>
#include <QString>
#include <QThreadPool>

#include <utility>

namespace vellumo {

// Runs `work` on `pool` and hands its result to `resume` on the thread of
// `context`, through a queued call: once `context` is destroyed, `resume`
// never runs. The owner of both waits for the pool before it destroys
// `context`, so that no work outlives what it resumes on.
template <typename Work, typename Resume>
void runInPool(QThreadPool &pool, QObject *context, Work work, Resume resume)
{
    pool.start([context, work = std::move(work), resume = std::move(resume)]() mutable {
        auto result = work();
        QMetaObject::invokeMethod(
            context,
            [resume = std::move(resume), result = std::move(result)]() mutable { resume(std::move(result)); },
            Qt::QueuedConnection);
    });
}

// Ends `promise` with an `Error` that says `message`.
template <typename Error, typename T> void fail(QPromise<T> &promise, const QString &message)
{
    promise.setException(Error(message));
    promise.finish();
}

} // namespace vellumo
