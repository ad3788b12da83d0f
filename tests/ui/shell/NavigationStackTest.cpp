/*
 * Drives a real NavigationStack window through push, pop and replace and checks what is on top,
 * what is drawn, who has the focus and when screens are deleted. Most changes get a ten-second
 * route, so they are surely still running when a test looks at the middle state; finishAnimation
 * then jumps to the end. Closed screens go through deferred deletion, so a test delivers those
 * events itself before it checks a QPointer. The reduced-motion override is shared by the whole
 * process and is therefore set around each fixture test.
 */
#include "ui/shell/NavigationStack.h"

#include "ui/shell/Motion.h"

#include "../design/DesignTestSupport.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPainter>
#include <QPointer>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

namespace vellumo {
namespace {

QWidget *screen(const QColor &colour)
{
    return test::filledWidget(colour);
}

// A coloured block placed by hand on `parent`.
QWidget *block(QWidget *parent, const QRect &geometry, const QColor &colour, const QString &tag = {})
{
    QWidget *widget = screen(colour);
    widget->setParent(parent);
    widget->setGeometry(geometry);
    SharedElement::setTag(widget, tag);
    return widget;
}

// Gives the incoming screen one fixed look for the whole change, whatever the progress or size. A
// grabbed picture then does not depend on how much time has passed.
Route routeOf(int durationMs, PageLook look = {})
{
    Route route;
    route.durationMs = durationMs;
    route.incoming = [look](double, QSizeF) { return look; };
    return route;
}

// deleteLater only posts an event, and no event loop runs between the steps of a test. Without
// this call a closed screen would still be alive when its QPointer is checked.
void deleteClosed()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// Grabbing renders the widget with its children at once, without waiting for a paint event. The
// position is in image pixels, which equal widget coordinates at a device pixel ratio of 1.
QColor pixel(QWidget *widget, QPoint at)
{
    return widget->grab().toImage().pixelColor(at);
}

class NavigationStackTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Pinned so that the settings of the desktop running the tests cannot change the
        // durations.
        motion::setReducedOverride(false);
        stack = std::make_unique<NavigationStack>();
        stack->resize(400, 300);
        stack->show();
        stack->activateWindow();
        // QApplication::focusWidget reports a widget only while its window is active, so the focus
        // test depends on this wait.
        ASSERT_TRUE(QTest::qWaitForWindowActive(stack.get()));
    }

    void TearDown() override
    {
        // The stack goes first, so that deletions posted while it is destroyed are delivered by
        // the next call.
        stack.reset();
        deleteClosed();
        motion::setReducedOverride(false);
    }

    std::unique_ptr<NavigationStack> stack;
};

TEST_F(NavigationStackTest, PushAndPopChangeTheTopAtTheEndOfTheirChange)
{
    QPointer<QWidget> home = screen(Qt::black);
    QPointer<QWidget> editor = screen(Qt::white);
    stack->setRoot(home);
    // Attached after setRoot, so the counts below start with the push.
    QSignalSpy tops(stack.get(), &NavigationStack::topChanged);

    stack->push(editor, routeOf(10000));
    const bool announcedEarly = !tops.isEmpty();
    stack->finishAnimation();

    EXPECT_FALSE(announcedEarly);
    ASSERT_EQ(tops.count(), 1);
    EXPECT_EQ(tops.at(0).first().value<QWidget *>(), editor.data());
    EXPECT_EQ(stack->top(), editor.data());
    EXPECT_EQ(stack->depth(), 2);
    EXPECT_TRUE(editor->isVisible());
    EXPECT_FALSE(home->isVisible());
    EXPECT_EQ(editor->geometry(), stack->rect());

    stack->pop();
    // Stored now, because the next two calls end the change and delete the editor.
    const bool editorAliveDuringPop = !editor.isNull() && stack->isAnimating();
    stack->finishAnimation();
    deleteClosed();

    EXPECT_TRUE(editorAliveDuringPop);
    EXPECT_TRUE(editor.isNull());
    ASSERT_EQ(tops.count(), 2);
    EXPECT_EQ(tops.at(1).first().value<QWidget *>(), home.data());
    EXPECT_EQ(stack->top(), home.data());
    EXPECT_EQ(stack->depth(), 1);
    EXPECT_TRUE(home->isVisible());
}

TEST_F(NavigationStackTest, PopKeepsTheRoot)
{
    QPointer<QWidget> home = screen(Qt::black);
    stack->setRoot(home);
    QSignalSpy tops(stack.get(), &NavigationStack::topChanged);

    stack->pop();
    // Would carry out a deletion the pop had wrongly posted, so that the check of home can notice
    // it.
    deleteClosed();

    EXPECT_FALSE(home.isNull());
    EXPECT_EQ(stack->depth(), 1);
    EXPECT_FALSE(stack->isAnimating());
    EXPECT_TRUE(tops.isEmpty());
}

TEST_F(NavigationStackTest, ReplaceKeepsTheDepthAndDeletesTheOldScreenAtTheEnd)
{
    QPointer<QWidget> splash = screen(Qt::black);
    QPointer<QWidget> home = screen(Qt::white);
    stack->setRoot(splash);
    QSignalSpy closed(stack.get(), &NavigationStack::screenClosed);

    stack->replace(home, routeOf(10000));
    const bool splashKeptDuringChange = !splash.isNull() && closed.isEmpty();
    stack->finishAnimation();
    deleteClosed();

    EXPECT_TRUE(splashKeptDuringChange);
    EXPECT_TRUE(splash.isNull());
    ASSERT_EQ(closed.count(), 1);
    EXPECT_EQ(stack->depth(), 1);
    EXPECT_EQ(stack->top(), home.data());

    // The replaced splash must not remain underneath: with a depth of 1 this pop has nothing to go
    // back to.
    stack->pop();

    EXPECT_EQ(stack->top(), home.data());
}

TEST_F(NavigationStackTest, ChangesEndByThemselvesAndAChangeDuringAnotherFinishesItFirst)
{
    QWidget *a = screen(Qt::black);
    QPointer<QWidget> b = screen(Qt::gray);
    QPointer<QWidget> c = screen(Qt::white);
    stack->setRoot(a);
    QSignalSpy tops(stack.get(), &NavigationStack::topChanged);

    stack->push(b, routeOf(10000));
    // Starts while the first push has nearly ten seconds left. That push has to end at once and
    // announce b, so one signal is counted before c has finished its 60 ms.
    stack->push(c, routeOf(60));
    const bool secondRunning = stack->isAnimating();
    const int topsWhileSecondRuns = int(tops.count());

    // Runs the event loop until c is announced; here nothing calls finishAnimation, so the change
    // has to end by its own clock.
    EXPECT_TRUE(tops.wait(2000));
    EXPECT_TRUE(secondRunning);
    ASSERT_EQ(topsWhileSecondRuns, 1);
    EXPECT_EQ(tops.at(0).first().value<QWidget *>(), b.data());
    EXPECT_EQ(tops.at(1).first().value<QWidget *>(), c.data());
    EXPECT_FALSE(stack->isAnimating());
    EXPECT_EQ(stack->depth(), 3);
    EXPECT_FALSE(b->isVisible());
    EXPECT_TRUE(c->isVisible());
}

TEST_F(NavigationStackTest, DeletingTheStackDuringAChangeIsSafe)
{
    QPointer<QWidget> a = screen(Qt::black);
    QPointer<QWidget> b = screen(Qt::white);
    // Equal tags on both screens put a shared element in flight as well, so the stack is destroyed
    // with both kinds of movement under way.
    block(a, QRect(10, 10, 40, 40), Qt::red, QStringLiteral("mark"));
    block(b, QRect(200, 100, 80, 80), Qt::blue, QStringLiteral("mark"));
    stack->setRoot(a);
    stack->push(b, routeOf(10000));

    stack.reset();
    // Gives timers or events left over from the change a chance to fire after the stack is gone.
    test::pump(30);
    deleteClosed();

    EXPECT_TRUE(a.isNull());
    EXPECT_TRUE(b.isNull());
}

TEST_F(NavigationStackTest, OfFindsTheStackAboveAnyWidgetOfAScreen)
{
    QWidget *home = screen(Qt::black);
    QWidget *inner = block(block(home, QRect(0, 0, 100, 100), Qt::gray), QRect(5, 5, 10, 10), Qt::red);
    QWidget loose;
    stack->setRoot(home);

    EXPECT_EQ(NavigationStack::of(inner), stack.get());
    EXPECT_EQ(NavigationStack::of(home), stack.get());
    EXPECT_EQ(NavigationStack::of(&loose), nullptr);
    EXPECT_EQ(NavigationStack::of(nullptr), nullptr);
}

TEST_F(NavigationStackTest, WhenClosedRunsOnceTheScreenHasLeft)
{
    QWidget *home = screen(Qt::black);
    QWidget *editor = screen(Qt::white);
    stack->setRoot(home);
    stack->push(editor, routeOf(10000));
    int calls = 0;
    bool stillAnimating = true;
    stack->whenClosed(editor, home, [&] {
        ++calls;
        stillAnimating = stack->isAnimating();
    });

    // Ends the push, not the visit: the editor is now open, so the callback must not have run yet.
    stack->finishAnimation();
    const int callsWhileOpen = calls;
    stack->pop();
    stack->finishAnimation();
    // Closing a different screen afterwards shows that the callback is not called a second time.
    stack->push(screen(Qt::gray), routeOf(0));
    stack->pop();

    EXPECT_EQ(callsWhileOpen, 0);
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(stillAnimating);
}

TEST_F(NavigationStackTest, FocusGoesToTheNewTopAndBackToWhereItWas)
{
    QWidget *home = screen(Qt::black);
    auto *field = new QLineEdit(home);
    QWidget *editor = screen(Qt::white);
    stack->setRoot(home);
    field->setFocus();
    // Without this starting point the final check could not tell restored focus from focus that
    // was never there.
    ASSERT_EQ(QApplication::focusWidget(), field);

    stack->push(editor, routeOf(10000));
    stack->finishAnimation();
    QWidget *focusOnEditor = QApplication::focusWidget();
    stack->pop();
    stack->finishAnimation();

    EXPECT_EQ(focusOnEditor, editor);
    EXPECT_EQ(QApplication::focusWidget(), field);
}

// The upper screen shows through its look: half opacity over the lower
// screen, or moved down so that the lower one shows above it.
TEST_F(NavigationStackTest, DrawsTheIncomingScreenInItsLook)
{
    stack->setRoot(screen(Qt::black));

    // White at half opacity over black gives about 128 in each channel.
    stack->push(screen(Qt::white), routeOf(10000, PageLook{0.5, {}, 1}));
    const QColor half = pixel(stack.get(), QPoint(200, 150));
    stack->finishAnimation();
    // Red is moved down by 100, so y = 50 still shows the white screen below it and y = 150 shows
    // red. Once the change is over, red covers y = 50 too.
    stack->push(screen(Qt::red), routeOf(10000, PageLook{1, QPointF(0, 100), 1}));
    const QColor above = pixel(stack.get(), QPoint(200, 50));
    const QColor below = pixel(stack.get(), QPoint(200, 150));
    stack->finishAnimation();
    const QColor after = pixel(stack.get(), QPoint(200, 50));

    EXPECT_COLOR_NEAR(half, QColor(128, 128, 128));
    EXPECT_COLOR_NEAR(above, QColor(Qt::white));
    EXPECT_COLOR_NEAR(below, QColor(Qt::red));
    EXPECT_COLOR_NEAR(after, QColor(Qt::red));
}

TEST_F(NavigationStackTest, PopPlaysTheRouteBackwards)
{
    stack->setRoot(screen(Qt::black));
    Route route;
    route.durationMs = 10000;
    // Opacity equals progress, so the first moment of the pop tells the direction: running back
    // from 1 shows white, while starting again at 0 would show black.
    route.incoming = [](double t, QSizeF) { return PageLook{t, {}, 1}; };
    stack->push(screen(Qt::white), route);
    stack->finishAnimation();

    stack->pop();
    const QColor start = pixel(stack.get(), QPoint(200, 150));

    EXPECT_COLOR_NEAR(start, QColor(Qt::white));
}

TEST(Route, StandardFadesAndRisesIntoPlace)
{
    const Route route = Route::standard();
    const QSizeF size(800, 600);

    const PageLook start = route.incoming(0, size);
    const PageLook middle = route.incoming(0.5, size);
    const PageLook end = route.incoming(1, size);

    EXPECT_GE(route.durationMs, 200);
    EXPECT_LE(route.durationMs, 350);
    EXPECT_NEAR(start.opacity, 0, 1e-9);
    // The page starts 2.4 percent of its height too low, which is 14.4 for a height of 600.
    EXPECT_NEAR(start.offset.y(), 0.024 * 600, 1e-6);
    EXPECT_NEAR(middle.opacity, motion::easeOutCubic().valueForProgress(0.5), 1e-9);
    EXPECT_NEAR(end.opacity, 1, 1e-9);
    EXPECT_NEAR(end.offset.y(), 0, 1e-9);
    EXPECT_EQ(end.scale, 1);
}

TEST_F(NavigationStackTest, ReducedMotionRunsTheChangeMuchFaster)
{
    motion::setReducedOverride(true);
    stack->setRoot(screen(Qt::black));
    QPointer<QWidget> next = screen(Qt::white);
    QSignalSpy tops(stack.get(), &NavigationStack::topChanged);
    QElapsedTimer clock;

    clock.start();
    stack->push(next, routeOf(1200));
    // The limit is longer than the full 1200 ms, so a change that was not shortened still ends
    // here and fails on the measured time instead.
    ASSERT_TRUE(tops.wait(2000));
    const qint64 elapsed = clock.elapsed();

    EXPECT_LT(elapsed, 1000);
    EXPECT_EQ(tops.at(0).first().value<QWidget *>(), next.data());
    EXPECT_TRUE(next->isVisible());
}

} // namespace
} // namespace vellumo
