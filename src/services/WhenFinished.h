#pragma once

#include <QFuture>
#include <QFutureWatcher>
#include <QObject>
#include <QPromise>

#include <exception>
#include <memory>
#include <type_traits>
#include <utility>

namespace vellumo {

// Runs `resume(future)` on the thread of `context` once `future` has
// finished, with a result, a failure or cancelled; never once `context` is
// gone. Call it on the thread of `context`, which must run an event loop.
//
// This is the way to resume on a future that another thread finishes. Qt
// 6.4's `QFuture::then` keeps a continuation after running it, so one
// attached at the moment another thread finishes the future can run twice,
// and the second run fails on a spent promise. A watcher hears of the finish
// exactly once. A future finished on the attaching thread (the shot bank's,
// the caption fonts') may use `then`.
template <typename T, typename Resume>
void whenFinished(QObject *context, const QFuture<T> &future, Resume resume)
{
    auto *watcher = new QFutureWatcher<T>(context);
    QObject::connect(watcher, &QFutureWatcherBase::finished, watcher,
                     [watcher, resume = std::move(resume)]() mutable {
                         watcher->deleteLater();
                         resume(watcher->future());
                     });
    watcher->setFuture(future);
}

// The same outcome as `future`, finished on the thread of `context`, where a
// continuation attached with `then` is safe. Left unfinished, and cancelled
// as it is dropped, when `context` ends first.
template <typename T> QFuture<T> finishedOn(QObject *context, const QFuture<T> &future)
{
    auto promise = std::make_shared<QPromise<T>>();
    promise->start();
    whenFinished(context, future, [promise](QFuture<T> done) {
        try {
            done.waitForFinished();
        } catch (...) {
            promise->setException(std::current_exception());
            promise->finish();
            return;
        }
        if (done.isCanceled()) {
            promise->future().cancel();
        } else if constexpr (!std::is_void_v<T>) {
            if (done.resultCount() > 0)
                promise->addResult(done.result());
        }
        promise->finish();
    });
    return promise->future();
}

} // namespace vellumo
