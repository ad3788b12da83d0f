/*
 * Checks the start-up splash: the curves behind its look, the frame it draws at a given progress
 * and its handover to the home screen. The curve tests call stagesAt and homeRoute as plain
 * functions, without a widget. The fixture tests mostly put a splash at the root of a
 * NavigationStack, where showing the stack starts the timeline, and the timeline's end makes the
 * home page through the factory and puts it in the splash's place. Replaced pages go by deferred
 * deletion, so tests end the stack's animation and flush those events before they expect a
 * QPointer to be null.
 */
#include "ui/splash/SplashScreen.h"

#include "render/Typography.h"
#include "ui/design/BrandText.h"
#include "ui/design/VT.h"
#include "ui/design/VellumoLockup.h"
#include "ui/design/VellumoMark.h"
#include "ui/design/VellumoTheme.h"
#include "ui/shell/Motion.h"
#include "ui/shell/NavigationStack.h"

#include "ui/design/DesignTestSupport.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QPainter>
#include <QPointer>
#include <QTest>
#include <QVBoxLayout>
#include <QVariantAnimation>

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace vellumo {
namespace {

using Stages = SplashScreen::Stages;

// A stand-in for the home screen: the header's lockup over the tagline.
QWidget *homeScreen()
{
    auto *page = new QWidget;
    page->setObjectName(QStringLiteral("home"));
    auto *column = new QVBoxLayout(page);
    column->setContentsMargins(24, 24, 24, 24);
    column->setSpacing(8);
    auto *lockup = new VellumoLockup;
    // The three tags match those of the splash's mark, word and tagline, so all of them have a
    // counterpart to fly to.
    SharedElement::setTag(lockup->mark(), QStringLiteral("vellumo-mark"));
    SharedElement::setTag(lockup->word(), QStringLiteral("vellumo-word"));
    column->addWidget(lockup, 0, Qt::AlignLeft);
    BrandText *tagline = BrandText::tagline();
    SharedElement::setTag(tagline, QStringLiteral("vellumo-tagline"));
    column->addWidget(tagline, 0, Qt::AlignLeft);
    column->addStretch();
    return page;
}

TEST(SplashStages, AtOneFifthOnlyTheOutlineAndTheGlowHaveBegun)
{
    // In time the glow is halfway through its interval of 0 to 0.4 and the outline about 0.6
    // through 0 to 0.33. The parts expected at 0 start at 0.23 or later. A glow above 0.5 at its
    // halfway point means that its curve runs ahead of linear.
    const Stages s = SplashScreen::stagesAt(0.2);

    EXPECT_GT(s.draw, 0.3);
    EXPECT_LT(s.draw, 0.9);
    EXPECT_GT(s.glowIn, 0.5);
    EXPECT_LT(s.glowIn, 1);
    EXPECT_EQ(s.island, 0);
    EXPECT_EQ(s.fill, 0);
    EXPECT_EQ(s.word, 0);
    EXPECT_EQ(s.tag, 0);
    EXPECT_EQ(s.pulse, 0);
}

TEST(SplashStages, AtHalfTheMarkIsCompleteTheWordAlmostInAndTheTaglineRising)
{
    const Stages s = SplashScreen::stagesAt(0.5);

    EXPECT_EQ(s.draw, 1);
    EXPECT_EQ(s.island, 1);
    EXPECT_EQ(s.fill, 1);
    // The word is 0.13 into an interval 0.18 long, or 72 percent, and the tagline 0.05 into one of
    // the same length, or 28 percent. Easing that starts fast lifts these to about 0.97 and 0.65.
    EXPECT_NEAR(s.word, 0.97, 0.01);
    EXPECT_NEAR(s.tag, 0.65, 0.02);
}

TEST(SplashStages, IslandOvershootsNearP031AndSettlesAtP036)
{
    double peak = 0;
    double peakAt = 0;
    // Steps of 0.0005 give some 260 samples over the island's interval, far finer than the 0.015
    // allowed for the position of the peak.
    for (double p = 0.23; p <= 0.36; p += 0.0005) {
        const double island = SplashScreen::stagesAt(p).island;
        if (island > peak) {
            peak = island;
            peakAt = p;
        }
    }

    // The island goes 9 percent beyond its final value before it settles, so users of this stage
    // must accept values above 1.
    EXPECT_NEAR(peak, 1.09, 0.01);
    EXPECT_NEAR(peakAt, 0.31, 0.015);
    EXPECT_EQ(SplashScreen::stagesAt(0.36).island, 1);
    EXPECT_EQ(SplashScreen::stagesAt(0.23).island, 0);
}

TEST(SplashStages, GlowComesInThenSwellsOnceOverTheLastStretch)
{
    const Stages in = SplashScreen::stagesAt(0.4);
    const Stages before = SplashScreen::stagesAt(0.62);
    // 0.815 is the midpoint between 0.63, where the tagline has arrived, and 1. The pulse peaks
    // there at 0.12 and is back to 0 at the end.
    const Stages top = SplashScreen::stagesAt(0.815);
    const Stages end = SplashScreen::stagesAt(1);

    EXPECT_EQ(in.glowIn, 1);
    EXPECT_DOUBLE_EQ(before.glow, 0.22);
    EXPECT_NEAR(top.pulse, 0.12, 1e-9);
    // The pulse scales the resting glow and is not added to it: 0.22 * 1.12 = 0.2464, where a sum
    // would give 0.34.
    EXPECT_NEAR(top.glow, 0.22 * 1.12, 1e-9);
    EXPECT_NEAR(end.pulse, 0, 1e-9);
    EXPECT_EQ(SplashScreen::stagesAt(0).glow, 0);
}

// Each view holds 0 before its interval and 1 after it.
struct ViewCase {
    const char *name;
    // A pointer to member lets one test body read a different field of Stages for each row.
    double Stages::*view;
    double begin;
    double end;
};

class SplashView : public ::testing::TestWithParam<ViewCase> {};

TEST_P(SplashView, HoldsItsEndsOutsideItsInterval)
{
    const ViewCase c = GetParam();

    // For the views that begin at 0 this asks for progress -0.01, so stagesAt must also hold its
    // start value below its normal range.
    const double before = SplashScreen::stagesAt(c.begin - 0.01).*c.view;
    const double atBegin = SplashScreen::stagesAt(c.begin).*c.view;
    const double inside = SplashScreen::stagesAt((c.begin + c.end) / 2).*c.view;
    const double atEnd = SplashScreen::stagesAt(c.end).*c.view;
    const double after = SplashScreen::stagesAt(c.end + 0.01).*c.view;

    // Outside the interval the value must be exact; on the two ends 1e-9 is allowed for rounding.
    EXPECT_EQ(before, 0) << c.name;
    EXPECT_NEAR(atBegin, 0, 1e-9) << c.name;
    // Just a lower bound, since the curves differ and the island may already be above 1 here.
    EXPECT_GT(inside, 0.3) << c.name;
    EXPECT_NEAR(atEnd, 1, 1e-9) << c.name;
    EXPECT_EQ(after, 1) << c.name;
}

// Glow and pulse have no row because they do not end at 1: the pulse returns to 0 and the glow
// rests at 0.22.
INSTANTIATE_TEST_SUITE_P(SplashStages, SplashView,
                         ::testing::Values(ViewCase{"glowIn", &Stages::glowIn, 0, 0.4},
                                           ViewCase{"draw", &Stages::draw, 0, 0.33},
                                           ViewCase{"island", &Stages::island, 0.23, 0.36},
                                           ViewCase{"fill", &Stages::fill, 0.28, 0.43},
                                           ViewCase{"word", &Stages::word, 0.37, 0.55},
                                           ViewCase{"tag", &Stages::tag, 0.45, 0.63}),
                         [](const auto &info) { return std::string(info.param.name); });

// The home screen's look along the change, at linear progress t.
struct RouteCase {
    double t;
    double opacity;
    double offsetShare; // of the height
    double scale;
};

class SplashRoute : public ::testing::TestWithParam<RouteCase> {};

TEST_P(SplashRoute, HomeFadesRisesAndGrowsOverTheLastThreeQuarters)
{
    const RouteCase c = GetParam();
    const Route route = SplashScreen::homeRoute();

    // With a height of 1000 the starting offset of 0.02 is 20 pixels down; the width must have no
    // effect, as x stays 0.
    const PageLook look = route.incoming(c.t, QSizeF(800, 1000));

    EXPECT_EQ(route.durationMs, 900);
    EXPECT_NEAR(look.opacity, c.opacity, 1e-3);
    EXPECT_NEAR(look.offset.x(), 0, 1e-9);
    EXPECT_NEAR(look.offset.y(), c.offsetShare * 1000, 1e-2);
    EXPECT_NEAR(look.scale, c.scale, 1e-4);
}

// e at t = 0.5 is ease-out cubic at 1/3.
const double kHalfE = motion::easeOutCubic().valueForProgress(1.0 / 3);

INSTANTIATE_TEST_SUITE_P(SplashStages, SplashRoute,
                         ::testing::Values(RouteCase{0, 0, 0.02, 0.985}, RouteCase{0.25, 0, 0.02, 0.985},
                                           RouteCase{0.5, kHalfE, (1 - kHalfE) * 0.02,
                                                     0.985 + 0.015 * kHalfE},
                                           RouteCase{1, 1, 0, 1}),
                         [](const auto &info) {
                             // Test names may not hold a decimal point, so 0.25 becomes t25.
                             std::string name = "t";
                             name += std::to_string(int(info.param.t * 100));
                             return name;
                         });

class SplashScreenTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The override is shared by the whole process. Setting it here keeps the desktop's own
        // preference from changing the timing, and TearDown sets it back after tests that turn it
        // on.
        motion::setReducedOverride(false);
        stack = std::make_unique<NavigationStack>();
        stack->resize(420, 640);
    }

    void TearDown() override
    {
        stack.reset();
        // Pages still waiting for deletion must go now, while the fixture that their factory
        // points to exists, and not during the next test.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        motion::setReducedOverride(false);
    }

    SplashScreen *makeSplash()
    {
        // The factory holds the fixture's address and counts its calls, so homesMade tells whether
        // the handover happened, and how often. The splash has no parent until setRoot passes it
        // to the stack; a test that skips setRoot deletes it itself.
        return new SplashScreen([this] {
            ++homesMade;
            return homeScreen();
        });
    }

    void showStack()
    {
        stack->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(stack.get()));
    }

    static void complete(SplashScreen *splash)
    {
        // Found by object name, which therefore has to stay the same in the splash.
        auto *timeline = splash->findChild<QVariantAnimation *>(QStringLiteral("splash-timeline"));
        ASSERT_NE(timeline, nullptr);
        // Emits the signal by hand, so the splash reacts as if the timeline had run out, without
        // the wait and without a change of progress.
        QMetaObject::invokeMethod(timeline, "finished");
    }

    std::unique_ptr<NavigationStack> stack;
    int homesMade = 0;
};

TEST_F(SplashScreenTest, PinnedProgressShowsThatFrame)
{
    SplashScreen *splash = makeSplash();
    stack->setRoot(splash);
    showStack();

    // The timeline is already running here. The pump that follows would move the progress on if
    // setProgress did not hold the frame.
    splash->setProgress(0.5);
    test::pump(60);

    const Stages s = SplashScreen::stagesAt(0.5);
    EXPECT_EQ(splash->progress(), 0.5);
    EXPECT_EQ(splash->mark()->look(), (MarkLook{VT::accent, true, 1, 1, 1}));
    EXPECT_EQ(splash->mark()->markSize(), 96);
    EXPECT_NEAR(splash->word()->opacity(), s.word, 1e-9);
    EXPECT_NEAR(splash->tagline()->opacity(), s.tag, 1e-9);
    const QRect word = splash->word()->geometry();
    const QRect tag = splash->tagline()->geometry();
    // Both texts sit lower by 12 pixels times what their stage lacks, and taking that off gives
    // their resting places. At 0.5 the word lacks 0.03, which rounds to 0 pixels, and the tagline
    // about 0.35, which rounds to 4. The 8 is the gap, and the + 1 turns QRect's last row into an
    // edge.
    EXPECT_EQ(tag.top() - std::lround((1 - s.tag) * 12),
              word.bottom() + 1 - std::lround((1 - s.word) * 12) + 8);
    EXPECT_NEAR(word.center().x(), splash->width() / 2, 1);
    EXPECT_NEAR(tag.center().x(), splash->width() / 2, 1);
}

TEST_F(SplashScreenTest, FinishedColumnIsCentredWithItsGaps)
{
    SplashScreen *splash = makeSplash();
    stack->setRoot(splash);
    showStack();

    splash->setProgress(1);

    // The square is given in the mark's own coordinates and has to be moved into the splash's. As
    // a QRectF its bottom is a true edge, so it needs no + 1, unlike the QRects of the texts.
    const QRectF square = splash->mark()->square().translated(splash->mark()->pos());
    const QRect word = splash->word()->geometry();
    const QRect tag = splash->tagline()->geometry();
    EXPECT_EQ(word.top() - square.bottom(), 24);
    EXPECT_EQ(tag.top() - (word.bottom() + 1), 8);
    EXPECT_NEAR((square.top() + tag.bottom() + 1) / 2, splash->height() / 2.0, 1);
    EXPECT_NEAR(square.center().x(), splash->width() / 2.0, 1);
    EXPECT_EQ(splash->word()->opacity(), 1);
    EXPECT_EQ(splash->tagline()->opacity(), 1);
}

TEST_F(SplashScreenTest, EarlyFrameHasNoIslandFillWordOrTagline)
{
    SplashScreen *splash = makeSplash();
    stack->setRoot(splash);
    showStack();

    splash->setProgress(0.2);

    // The same moment as in the stage test for one fifth, this time read from the widgets to show
    // that the stages reach them.
    const MarkLook look = splash->mark()->look();
    EXPECT_GT(look.draw, 0);
    EXPECT_LT(look.draw, 1);
    EXPECT_EQ(look.island, 0);
    EXPECT_EQ(look.fill, 0);
    EXPECT_EQ(splash->word()->opacity(), 0);
    EXPECT_EQ(splash->tagline()->opacity(), 0);
}

// "Inter" usually arrives while the splash is on screen.
TEST_F(SplashScreenTest, ColumnStaysCentredWhenTheInterfaceFaceArrives)
{
    const QString inter = QStringLiteral("Inter");
    // The test watches the change from a fallback face to this one, which cannot be seen if the
    // face is already loaded.
    if (isCaptionFontReady(inter))
        GTEST_SKIP() << "Inter was loaded before this test";
    SplashScreen *splash = makeSplash();
    stack->setRoot(splash);
    showStack();
    splash->setProgress(1);
    const int before = splash->word()->width();

    QFuture<bool> loading = preloadCaptionFont(inter);
    const QDeadlineTimer deadline(10000);
    // Keeps events flowing while the face loads, and gives up after ten seconds so that a stuck
    // load fails the assertion instead of hanging the run.
    while (!loading.isFinished() && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    ASSERT_TRUE(loading.isFinished() && loading.result());
    // Loading alone does not restyle the widgets; applying the theme again brings the new face to
    // them, and the pump lets the column lay itself out.
    VellumoTheme::build().apply(*qApp);
    test::pump(50);

    const QRect word = splash->word()->geometry();
    EXPECT_EQ(QFontInfo(VT::font(kVellumoWordStyle)).family(), inter);
    EXPECT_NE(word.width(), before);
    // A size equal to the new hint shows that the text was laid out again and not just repainted
    // in its old rectangle.
    EXPECT_EQ(word.size(), splash->word()->sizeHint());
    EXPECT_EQ(splash->tagline()->size(), splash->tagline()->sizeHint());
    EXPECT_NEAR(word.center().x(), splash->width() / 2, 1);
}

TEST_F(SplashScreenTest, GlowIsARadialGreenFadingToItsRim)
{
    SplashScreen *splash = makeSplash();
    stack->setRoot(splash);
    showStack();
    splash->setProgress(1);
    const QPointF centre = QRectF(splash->rect()).center();

    const QImage image = splash->grab().toImage();

    // Beside the mark, left of the column, at 0.4 and 0.8 of the radius, and
    // past the rim.
    for (const double share : {0.4, 0.8, 1.1}) {
        // The radius is 180, so the probes lie 72, 144 and 198 pixels left of the centre. The mark
        // is 96 wide and reaches 48, and half of the 420 wide stack is 210, so all three miss the
        // mark and stay inside.
        const QPoint probe = (centre - QPointF(share * 180, 0)).toPoint();
        QColor glow = VT::accent;
        // Alpha falls in a straight line from 0.22 at the centre: 0.132 at share 0.4, 0.044 at
        // 0.8. At 1.1 the term would be negative and is held at 0, leaving the bare window colour.
        glow.setAlphaF(0.22 * std::max(0.0, 1 - share));
        EXPECT_COLOR_NEAR(image.pixelColor(probe), test::composite(glow, VT::window)) << share;
    }
}

TEST_F(SplashScreenTest, TagsItsThreeElementsAndFliesTheMarkIntoTheHeaderLook)
{
    SplashScreen *splash = makeSplash();
    const SharedElement::Shuttle shuttle = SharedElement::shuttle(splash->mark());
    const auto paintAt = [&](double t) {
        QImage image(100, 100, QImage::Format_ARGB32);
        // A new QImage holds undefined pixels; clearing it makes an alpha of 0 mean that nothing
        // was painted there.
        image.fill(Qt::transparent);
        QPainter painter(&image);
        shuttle(painter, QRectF(2, 2, 96, 96), t, true);
        return image;
    };

    const QImage start = paintAt(0);
    const QImage end = paintAt(1);

    EXPECT_EQ(SharedElement::tag(splash->mark()), QStringLiteral("vellumo-mark"));
    EXPECT_EQ(SharedElement::tag(splash->word()), QStringLiteral("vellumo-word"));
    EXPECT_EQ(SharedElement::tag(splash->tagline()), QStringLiteral("vellumo-tagline"));
    ASSERT_TRUE(shuttle);
    // The left side's upper half, and the body's middle.
    const QPoint side(2 + 19, 2 + 30);
    // Lies in the body, which is filled in the splash's look and empty in the header's, while the
    // side point is on the outline in both and changes colour.
    const QPoint middle(50, 62);
    EXPECT_COLOR_NEAR(start.pixelColor(side), VT::accent);
    EXPECT_GT(start.pixelColor(middle).alpha(), 100);
    EXPECT_COLOR_NEAR(end.pixelColor(side), VT::textPrimary);
    EXPECT_EQ(end.pixelColor(middle).alpha(), 0);
    delete splash;
}

TEST_F(SplashScreenTest, TimelineRunsOnceShown)
{
    SplashScreen *splash = makeSplash();
    stack->setRoot(splash);

    // The splash is in the stack but not visible, so this time must not count towards its
    // progress.
    test::pump(80);
    const double hidden = splash->progress();
    showStack();
    test::pump(300);

    EXPECT_EQ(hidden, 0);
    // The bounds are wide because the elapsed time depends on the machine; they show that the
    // timeline has moved and has not ended.
    EXPECT_GT(splash->progress(), 0.03);
    EXPECT_LT(splash->progress(), 0.9);
    EXPECT_EQ(homesMade, 0);
}

TEST_F(SplashScreenTest, ReducedMotionShowsTheFinishedLookAtOnceAndStillGoesHome)
{
    motion::setReducedOverride(true);
    QPointer<SplashScreen> splash = makeSplash();
    stack->setRoot(splash);

    showStack();
    // Read without a pump: the finished look must be there as soon as the window is exposed.
    const double first = splash->progress();
    test::pump(100);
    stack->finishAnimation();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    EXPECT_GE(first, 0.999);
    EXPECT_EQ(homesMade, 1);
    EXPECT_EQ(stack->depth(), 1);
    ASSERT_NE(stack->top(), nullptr);
    EXPECT_EQ(stack->top()->objectName(), QStringLiteral("home"));
    EXPECT_TRUE(splash.isNull());
}

// The desktop's wish is read off the interface thread and may only be known
// once the splash already plays.
TEST_F(SplashScreenTest, ReducedMotionLearntWhileRunningJumpsToTheFinishedLook)
{
    QPointer<SplashScreen> splash = makeSplash();
    stack->setRoot(splash);
    showStack();
    test::pump(50);
    const double before = splash->progress();

    motion::setReducedOverride(true);
    test::pump(100);
    // The handover may have deleted the splash during the pump, and that counts as finished.
    const double after = splash ? splash->progress() : 1.0;
    stack->finishAnimation();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    EXPECT_LT(before, 0.2);
    EXPECT_GE(after, 0.999);
    EXPECT_EQ(homesMade, 1);
    EXPECT_TRUE(splash.isNull());
}

TEST_F(SplashScreenTest, HomeReplacesTheSplashOnceAndLeavesNoWayBack)
{
    QPointer<SplashScreen> splash = makeSplash();
    stack->setRoot(splash);
    showStack();
    splash->setProgress(1);

    complete(splash);
    // The splash is still alive, as its deletion is deferred, so a second end of the timeline can
    // reach it and must not make another home page.
    complete(splash);
    const bool done = splash->isDone();
    stack->finishAnimation();
    QWidget *home = stack->top();
    // Home is now the one page left, so this pop must change nothing.
    stack->pop();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    EXPECT_TRUE(done);
    EXPECT_EQ(homesMade, 1);
    EXPECT_EQ(stack->depth(), 1);
    EXPECT_EQ(stack->top(), home);
    EXPECT_EQ(home->objectName(), QStringLiteral("home"));
    EXPECT_TRUE(splash.isNull());
}

struct SkipCase {
    const char *name;
    bool skippable;
    bool key; // a key press, else a click
    bool goesHome;
};

class SplashSkip : public SplashScreenTest, public ::testing::WithParamInterface<SkipCase> {};

TEST_P(SplashSkip, AClickOrAKeySkipsToTheEndOnlyWhenAllowed)
{
    const SkipCase c = GetParam();
    SplashScreen *splash = makeSplash();
    splash->setSkippable(c.skippable);
    stack->setRoot(splash);
    showStack();
    QApplication::setActiveWindow(stack.get());
    test::pump(50);
    const double before = splash->progress();

    // The key goes to whichever widget has the focus, as real typing would, and to the stack when
    // none has it.
    if (c.key)
        QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : stack.get(),
                        Qt::Key_Space);
    else
        QTest::mouseClick(splash, Qt::LeftButton);

    // Rules out that the timeline had reached its end by itself before the input.
    EXPECT_LT(before, 0.5);
    EXPECT_EQ(splash->isDone(), c.goesHome);
    EXPECT_EQ(homesMade, c.goesHome ? 1 : 0);
    // A permitted skip lands on exactly 1.0, with no pump in between; a refused one leaves the
    // progress short of it.
    EXPECT_EQ(splash->progress() == 1.0, c.goesHome);
    stack->finishAnimation();
}

INSTANTIATE_TEST_SUITE_P(SplashScreen, SplashSkip,
                         ::testing::Values(SkipCase{"ClickAfterAFirstStart", true, false, true},
                                           SkipCase{"KeyAfterAFirstStart", true, true, true},
                                           SkipCase{"ClickOnAFirstStart", false, false, false},
                                           SkipCase{"KeyOnAFirstStart", false, true, false}),
                         [](const auto &info) { return std::string(info.param.name); });

TEST_F(SplashScreenTest, HandOverFliesTheThreeElementsOverTheSplash)
{
    SplashScreen *splash = makeSplash();
    stack->setRoot(splash);
    showStack();
    splash->setProgress(1);

    complete(splash);
    const bool animating = stack->isAnimating();
    // While the flight draws the three elements the originals must be hidden, or they would appear
    // twice. This has to be read before finishAnimation ends the flight.
    const bool hidden =
        !splash->mark()->isVisible() && !splash->word()->isVisible() && !splash->tagline()->isVisible();
    stack->finishAnimation();

    EXPECT_TRUE(animating);
    EXPECT_TRUE(hidden);
}

TEST_F(SplashScreenTest, CompletionDoesNothingOnceTheSplashIsNotOnScreen)
{
    // Covered by another screen, then hidden with its stack.
    SplashScreen *splash = makeSplash();
    stack->setRoot(splash);
    showStack();
    splash->setProgress(1);
    auto *other = new QWidget;
    // A duration of 0 leaves no transition to wait for.
    stack->push(other, Route{0, {}});
    stack->finishAnimation();

    complete(splash);
    stack->pop();
    stack->finishAnimation();
    // The splash is on top again after the pop, so this time it is the hidden stack alone that
    // must stop the handover.
    stack->hide();
    complete(splash);

    EXPECT_EQ(homesMade, 0);
    EXPECT_FALSE(splash->isDone());
    EXPECT_EQ(stack->top(), splash);
}

TEST_F(SplashScreenTest, SplashRemovedBeforeCompletionNeverGoesHome)
{
    QPointer<SplashScreen> splash = makeSplash();
    stack->setRoot(splash);
    showStack();
    test::pump(50);

    QPointer<QVariantAnimation> timeline = splash->findChild<QVariantAnimation *>();
    // Makes sure that the splash is removed in the middle of its run, which is the case of
    // interest.
    ASSERT_TRUE(timeline && timeline->state() == QAbstractAnimation::Running);

    stack->replace(new QWidget, Route{0, {}});
    stack->finishAnimation();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // Gives a leftover timer or queued call the chance to fire, which would show up in homesMade.
    test::pump(20);

    EXPECT_TRUE(splash.isNull());
    // The timeline must go together with the splash, or it could still finish and call into a
    // deleted object.
    EXPECT_TRUE(timeline.isNull());
    EXPECT_EQ(homesMade, 0);
}

} // namespace
} // namespace vellumo
