#pragma once

#include <QFuture>
#include <QtCore/qtestsupport_core.h>

namespace vellumo::test {

// Long enough for a debug build under the sanitizers on a busy machine.
constexpr int kFinishMs = 60000;

// Runs events until `future` finishes, returning right after the pass in which
// it did (before later events run); false when `timeoutMs` passes first.
// QTest::qWaitFor lives in QtCore, so tests that do not link QtTest use it too.
template <typename T> bool finishes(const QFuture<T> &future, int timeoutMs = kFinishMs)
{
    return QTest::qWaitFor([&] { return future.isFinished(); }, timeoutMs);
}

} // namespace vellumo::test
