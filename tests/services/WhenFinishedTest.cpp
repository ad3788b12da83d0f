/*
 * Checks that a continuation attached to a future runs once and on its context's thread, that it
 * does not run after the context is destroyed, and that a future passed through a context keeps
 * its value, failure or cancellation. Pool threads finish some of the promises while the test
 * attaches to them. The tests then wait with calls that process events, so that work posted to
 * their own thread can run.
 */
#include "services/WhenFinished.h"

#include "services/ProjectStore.h"
#include "support/Futures.h"

#include <QCoreApplication>
#include <QPointer>
#include <QPromise>
#include <QThread>
#include <QThreadPool>

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <vector>

namespace vellumo {
namespace {

using test::finishes;

// A future that a pool thread finishes with `outcome` as soon as it can.
QFuture<int> finishedElsewhere(std::optional<int> outcome)
{
    // A QPromise cannot be copied, yet both the pool task and this function use it. Shared
    // ownership also keeps it alive until the task has finished it.
    auto promise = std::make_shared<QPromise<int>>();
    promise->start();
    QThreadPool::globalInstance()->start([promise, outcome] {
        if (outcome)
            promise->addResult(*outcome);
        else
            promise->setException(StoreError(QStringLiteral("projects.json: the disk is full")));
        promise->finish();
    });
    return promise->future();
}

TEST(WhenFinished, ResumesOnceOnTheContextsThreadWhileOtherThreadsFinish)
{
    QObject context;
    constexpr int kFutures = 400;
    // Each continuation writes only to its own slot, and the vectors never grow, so the captured
    // references stay valid.
    std::vector<int> runs(kFutures, 0);
    std::vector<QThread *> threads(kFutures, nullptr);

    // Each future is attached to while a pool thread may be finishing it.
    for (int i = 0; i < kFutures; ++i) {
        whenFinished(&context, finishedElsewhere(i), [&, i](const QFuture<int> &done) {
            ++runs[i];
            threads[i] = QThread::currentThread();
            EXPECT_EQ(done.result(), i);
        });
    }
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return std::count(runs.begin(), runs.end(), 0) == 0; }, test::kFinishMs));
    // The wait above ends as soon as each slot has run; this pause gives a second, unwanted run
    // time to show up as a count of 2.
    QTest::qWait(50);

    EXPECT_EQ(std::count(runs.begin(), runs.end(), 1), kFutures);
    EXPECT_EQ(std::count(threads.begin(), threads.end(), QCoreApplication::instance()->thread()), kFutures);
}

TEST(WhenFinished, NeverResumesOnceTheContextIsGone)
{
    auto context = std::make_unique<QObject>();
    auto promise = std::make_shared<QPromise<int>>();
    promise->start();
    bool resumed = false;
    whenFinished(context.get(), promise->future(), [&](const QFuture<int> &) { resumed = true; });

    // The context goes first and the promise finishes afterwards, so a continuation that still ran
    // would set the flag during the wait below.
    context.reset();
    promise->addResult(1);
    promise->finish();
    QTest::qWait(50);

    EXPECT_FALSE(resumed);
}

TEST(FinishedOn, KeepsTheResultTheFailureAndTheCancellation)
{
    QObject context;
    QPromise<int> cancelled;
    cancelled.start();

    const QFuture<int> result = finishedOn(&context, finishedElsewhere(7));
    QFuture<int> failure = finishedOn(&context, finishedElsewhere(std::nullopt));
    const QFuture<int> stopped = finishedOn(&context, cancelled.future());
    cancelled.future().cancel();
    // Cancelling alone does not finish a future; the promise must still be finished.
    cancelled.finish();
    ASSERT_TRUE(finishes(result));
    ASSERT_TRUE(finishes(failure));
    ASSERT_TRUE(finishes(stopped));

    EXPECT_EQ(result.result(), 7);
    std::optional<QString> reason;
    try {
        // Rethrows the exception stored in the future. If nothing is thrown, `reason` stays empty
        // and the comparison fails.
        failure.waitForFinished();
    } catch (const StoreError &error) {
        reason = error.message();
    }
    EXPECT_EQ(reason, QStringLiteral("projects.json: the disk is full"));
    EXPECT_TRUE(stopped.isCanceled());
    EXPECT_EQ(stopped.resultCount(), 0);
}

} // namespace
} // namespace vellumo
