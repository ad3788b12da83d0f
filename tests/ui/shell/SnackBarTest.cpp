/*
 * Exercises the short-lived message bar of a window: where it sits, how it wraps, when it leaves
 * and what its action does. The fixture provides a themed, active 800 x 600 window; the tests call
 * SnackBar::show on it and then let real time pass with pump, so that timers, motion and deferred
 * deletion can run. A bar that has left is expected to be deleted, so tests that wait for this
 * hold it in a QPointer and read null as gone.
 */
#include "ui/shell/SnackBar.h"

#include "../design/DesignTestSupport.h"
#include "ui/design/VT.h"
#include "ui/shell/TextButton.h"

#include <QApplication>
#include <QPointer>
#include <QTest>

namespace vellumo {
namespace {

// Milliseconds granted for a bar to finish arriving or leaving; final geometry and deletion are
// checked after this wait.
constexpr int kMotionDone = 350;

// Waits with the event loop running, deferred deletions included.
void pump(int ms)
{
    QTest::qWait(ms);
}

class SnackBarTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        test::applyTheme();
        window = std::make_unique<QWidget>();
        window->resize(800, 600);
        ASSERT_TRUE(test::showActive(window.get()));
    }

    QList<SnackBar *> showing() const
    {
        QList<SnackBar *> result;
        // Bars are looked up among the window's direct children, and one that is hidden but not
        // yet deleted does not count.
        for (SnackBar *bar : window->findChildren<SnackBar *>(Qt::FindDirectChildrenOnly)) {
            if (bar->isVisible())
                result.append(bar);
        }
        return result;
    }

    std::unique_ptr<QWidget> window;
};

TEST_F(SnackBarTest, FloatsAtTheBottomCentreInARaisedBox)
{
    SnackBar *bar = SnackBar::show(window.get(), QStringLiteral("Export failed: disk full"));
    pump(kMotionDone);

    const QRect box = bar->geometry();
    EXPECT_EQ(box.center().x(), window->rect().center().x());
    // QRect::bottom() is the last row inside the box, hence the extra 1: in a 600 high window a
    // bottom of 575 gives the gap of 24.
    EXPECT_EQ(window->height() - 1 - box.bottom(), 24);
    EXPECT_EQ(bar->accessibleName(), QStringLiteral("Export failed: disk full"));
    EXPECT_EQ(bar->findChild<TextButton *>(), nullptr);
    const QImage image = test::grabImage(bar);
    EXPECT_COLOR_NEAR(image.pixelColor(6, box.height() / 2), VT::raisedHigh);
    EXPECT_COLOR_NEAR(image.pixelColor(box.width() - 6, box.height() / 2), VT::raisedHigh);
}

TEST_F(SnackBarTest, LongTextWrapsWithinTheWidestBox)
{
    const QString text =
        QStringLiteral("Export failed: the folder could not be written because the disk is full "
                       "and nothing else could be removed to make room for the images");

    SnackBar *one = SnackBar::show(window.get(), QStringLiteral("Saved"));
    // Must be read before the next show, which replaces this bar.
    const int oneLine = one->height();
    SnackBar *bar = SnackBar::show(window.get(), text, QStringLiteral("Retry"), [] {});

    EXPECT_LE(bar->width(), 560);
    EXPECT_GT(bar->height(), oneLine);
    // The bar has to follow the window without a pump: 300 less a margin of 16 on both sides
    // leaves 268.
    window->resize(300, 600);
    EXPECT_EQ(bar->width(), 300 - 2 * 16);
    EXPECT_EQ(bar->geometry().center().x(), window->rect().center().x());
}

TEST_F(SnackBarTest, ANewMessageReplacesTheOneShowing)
{
    QPointer<SnackBar> first = SnackBar::show(window.get(), QStringLiteral("Project deleted"));
    pump(kMotionDone);

    SnackBar *second = SnackBar::show(window.get(), QStringLiteral("Project duplicated"));
    pump(kMotionDone);

    EXPECT_TRUE(first.isNull());
    EXPECT_EQ(showing(), QList<SnackBar *>{second});
}

TEST_F(SnackBarTest, TheActionRunsOnceAndTakesTheMessageAway)
{
    int runs = 0;
    QPointer<SnackBar> bar = SnackBar::show(window.get(), QStringLiteral("Page deleted"),
                                            QStringLiteral("Undo"), [&runs] { ++runs; });
    pump(kMotionDone);
    auto *action = bar->findChild<TextButton *>();
    ASSERT_NE(action, nullptr);
    EXPECT_EQ(action->text(), QStringLiteral("Undo"));
    EXPECT_EQ(action->color(), VT::accent);

    QTest::mouseClick(action, Qt::LeftButton);
    // No pump runs between the three attempts, so the bar is still there but already leaving, and
    // the later two must not run the action again.
    bar->trigger();
    QTest::mouseClick(action, Qt::LeftButton);

    EXPECT_EQ(runs, 1);
    EXPECT_TRUE(bar->isLeaving());
    pump(kMotionDone);
    EXPECT_TRUE(bar.isNull());
}

TEST_F(SnackBarTest, AnActionThatShowsAMessageKeepsThatOne)
{
    SnackBar *follow = nullptr;
    SnackBar *bar = SnackBar::show(window.get(), QStringLiteral("Page deleted"), QStringLiteral("Undo"), [&] {
        // Shown from within the action. The triggered bar must dismiss itself and not whichever
        // bar is current, or this one would vanish too.
        follow = SnackBar::show(window.get(), QStringLiteral("Page restored"));
    });

    bar->trigger();
    pump(kMotionDone);

    EXPECT_EQ(showing(), QList<SnackBar *>{follow});
}

struct TimeoutCase {
    const char *name;
    QString action;
    int expected;
};

class SnackBarTimeout : public SnackBarTest, public ::testing::WithParamInterface<TimeoutCase> {};

TEST_P(SnackBarTimeout, LeavesByItselfWithoutTakingTheAction)
{
    int runs = 0;
    QPointer<SnackBar> bar = SnackBar::show(window.get(), QStringLiteral("Exported 5 images to Downloads"),
                                            GetParam().action, [&runs] { ++runs; });
    EXPECT_EQ(bar->timeout(), GetParam().expected);

    // Cuts the default of 4000 or 6000 ms down to 60, so a pump of 60 + 350 = 410 ms covers both
    // the wait and the exit.
    bar->setTimeout(60);
    pump(60 + kMotionDone);

    EXPECT_TRUE(bar.isNull());
    EXPECT_EQ(runs, 0);
}

INSTANTIATE_TEST_SUITE_P(SnackBar, SnackBarTimeout,
                         ::testing::Values(TimeoutCase{"withoutAction", QString(), 4000},
                                           TimeoutCase{"withAction", QStringLiteral("Open"), 6000}),
                         [](const auto &info) { return std::string(info.param.name); });

TEST_F(SnackBarTest, WaitsWhileThePointerRestsOnIt)
{
    QPointer<SnackBar> bar = SnackBar::show(window.get(), QStringLiteral("Saved"));
    QEnterEvent enter(QPointF(4, 4), QPointF(4, 4), bar->mapToGlobal(QPointF(4, 4)));
    QApplication::sendEvent(bar, &enter);

    // Set while the pointer is over the bar, so the 60 ms must not run out before the Leave event
    // below.
    bar->setTimeout(60);
    pump(60 + kMotionDone);
    ASSERT_FALSE(bar.isNull());
    EXPECT_FALSE(bar->isLeaving());
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(bar, &leave);
    pump(60 + kMotionDone);

    EXPECT_TRUE(bar.isNull());
}

TEST_F(SnackBarTest, AMessageThatStaysOutlivesItsWaitAndThePointerPassingOverIt)
{
    int runs = 0;
    QPointer<SnackBar> bar = SnackBar::show(window.get(), QStringLiteral("Bold applied to every page"),
                                            QStringLiteral("Undo"), [&runs] { ++runs; });
    bar->setTimeout(60);

    // Replaces a 60 ms wait that is already running; the old one must not fire, and the enter and
    // leave pair below must not start a new one.
    bar->setTimeout(SnackBar::kStays);
    pump(60 + kMotionDone);
    QEnterEvent enter(QPointF(4, 4), QPointF(4, 4), bar->mapToGlobal(QPointF(4, 4)));
    QApplication::sendEvent(bar, &enter);
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(bar, &leave);
    pump(60 + kMotionDone);

    ASSERT_FALSE(bar.isNull());
    EXPECT_FALSE(bar->isLeaving());
    bar->trigger();
    pump(kMotionDone);
    EXPECT_TRUE(bar.isNull());
    EXPECT_EQ(runs, 1);
}

TEST_F(SnackBarTest, TriggerWithoutAnActionDoesNothing)
{
    SnackBar *bar = SnackBar::show(window.get(), QStringLiteral("Saved"));

    bar->trigger();

    // Without an action, trigger is not a way to dismiss the bar.
    EXPECT_FALSE(bar->isLeaving());
    EXPECT_TRUE(bar->actionLabel().isEmpty());
}

} // namespace
} // namespace vellumo
