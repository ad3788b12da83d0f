/*
 * Checks how work handed to a thread pool gets its result back to the caller, and how a promise is
 * ended with an error. The first two tests wait for the pool before they run the event loop, which
 * separates the end of the work from the continuation.
 */
#include "services/PoolWork.h"

#include "services/ProjectStore.h"
#include "services/ShotBank.h"

#include <QCoreApplication>
#include <QFuture>
#include <QThread>

#include <gtest/gtest.h>

#include <memory>
#include <optional>

namespace vellumo {
namespace {

TEST(PoolWork, ResumesOnTheContextsThreadFromTheEventLoop)
{
    QThreadPool pool;
    QObject context;
    std::optional<int> result;
    QThread *resumedOn = nullptr;

    runInPool(
        pool, &context, [] { return 42; },
        [&](int value) {
            result = value;
            resumedOn = QThread::currentThread();
        });
    pool.waitForDone();
    // Taken after the work has ended but before events run; a continuation called straight from
    // the pool thread would already have set the result.
    const bool resumedBeforeTheLoop = result.has_value();
    QCoreApplication::processEvents();

    EXPECT_FALSE(resumedBeforeTheLoop);
    EXPECT_EQ(result, 42);
    EXPECT_EQ(resumedOn, QThread::currentThread());
}

TEST(PoolWork, NeverResumesOnAContextDestroyedFirst)
{
    QThreadPool pool;
    auto context = std::make_unique<QObject>();
    bool resumed = false;

    runInPool(
        pool, context.get(), [] { return 1; }, [&](int) { resumed = true; });
    pool.waitForDone();
    // The work is done and its continuation still waits for the event loop, so this is the moment
    // at which the context disappears.
    context.reset();
    QCoreApplication::processEvents();

    EXPECT_FALSE(resumed);
}

TEST(PoolWork, FailEndsThePromiseWithAnErrorOfItsOwnTag)
{
    QPromise<int> promise;
    promise.start();
    QFuture<int> future = promise.future();

    fail<ShotError>(promise, QStringLiteral("the screenshot store is closed"));

    ASSERT_TRUE(future.isFinished());
    bool caughtAsShot = false;
    try {
        // result() rethrows the stored exception. The StoreError handler comes first, so it would
        // catch a ShotError if the two were one type or related.
        future.result();
    } catch (const StoreError &) {
        ADD_FAILURE() << "caught as another service's error";
    } catch (const ShotError &error) {
        caughtAsShot = true;
        EXPECT_EQ(error.message(), QStringLiteral("the screenshot store is closed"));
        EXPECT_STREQ(error.what(), "the screenshot store is closed");
    }
    EXPECT_TRUE(caughtAsShot);
}

} // namespace
} // namespace vellumo
