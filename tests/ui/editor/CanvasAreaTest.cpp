/*
 * Exercises the canvas in a real window: the page menu, the fit of the page, the callout, the
 * change from preview to full screenshot, and which layers an edit redraws. Tests open a project
 * with showCanvas, act through the mouse or through the state, and let events run or grab the
 * widget before they look. Grabbing matters for the paint counters, since it forces the drawing
 * that they count. Those tests take the counts once the canvas is up to date and then compare
 * differences, not totals.
 */
#include "CanvasAreaTestSupport.h"

#include "models/Background.h"
#include "render/LayeredScenePreview.h"
#include "render/ScenePainter.h"
#include "state/AppState.h"
#include "ui/design/DesignTestSupport.h"
#include "ui/editor/CanvasArea.h"
#include "ui/editor/CanvasCallout.h"
#include "ui/shell/SnackBar.h"

#include <QAction>
#include <QImage>
#include <QMenu>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <memory>

namespace vellumo {
namespace {

// The canvas's menu is the current page's: its entries follow where that
// page is, and act on it.
TEST_F(CanvasAreaTest, ARightClickOpensTheCurrentPagesMenuAtThePointer)
{
    showCanvas(3);
    m_state->selectScene(2);
    // The id is kept because the move changes what index 2 refers to.
    const QString moved = m_state->current()->scenes[2].id;
    const QPoint at = m_canvas->pageRect().center().toPoint();

    test::rightClick(m_canvas, at);
    QMenu *menu = test::shownMenu();
    ASSERT_TRUE(menu);
    const QPoint shownAt = menu->geometry().topLeft();
    // The entries are read while the menu is open, since picking one closes it.
    const bool canMoveLeft = test::menuEntry(menu, QStringLiteral("Move page left"))->isEnabled();
    const bool canMoveRight = test::menuEntry(menu, QStringLiteral("Move page right"))->isEnabled();
    const bool canDelete = test::menuEntry(menu, QStringLiteral("Delete page"))->isEnabled();
    ASSERT_TRUE(test::clickMenuEntry(QStringLiteral("Move page left")));

    EXPECT_EQ(shownAt, m_canvas->mapToGlobal(at));
    EXPECT_TRUE(canMoveLeft);
    EXPECT_FALSE(canMoveRight);
    EXPECT_TRUE(canDelete);
    // The page went from index 2 to 1 and the selection went with it, so the same page stays
    // current.
    EXPECT_EQ(m_state->current()->scenes[1].id, moved);
    EXPECT_EQ(m_state->sceneIndex(), 1);
}

TEST_F(CanvasAreaTest, OnTheOnlyPageTheMenuCannotDeleteOrMove)
{
    showCanvas(1);

    test::rightClick(m_canvas, m_canvas->rect().center());
    QMenu *menu = test::shownMenu();
    ASSERT_TRUE(menu);

    EXPECT_FALSE(test::menuEntry(menu, QStringLiteral("Delete page"))->isEnabled());
    EXPECT_FALSE(test::menuEntry(menu, QStringLiteral("Move page left"))->isEnabled());
    EXPECT_FALSE(test::menuEntry(menu, QStringLiteral("Move page right"))->isEnabled());
    EXPECT_TRUE(test::menuEntry(menu, QStringLiteral("Duplicate page"))->isEnabled());
    // Nothing was picked, so the popup has to be closed by hand before the test ends.
    menu->close();
}

TEST_F(CanvasAreaTest, DeletingFromTheMenuSaysWhichPageAndItsUndoBringsItBack)
{
    showCanvas(3);
    m_state->selectScene(1);
    // The full list is kept, so the undo has to restore the page's content and its place among the
    // others, not just the count.
    const QList<Scene> before = m_state->current()->scenes;

    test::rightClick(m_canvas, m_canvas->rect().center());
    ASSERT_TRUE(test::clickMenuEntry(QStringLiteral("Delete page")));
    // Counted here because trigger() below runs the message's undo and puts the page back.
    const qsizetype pagesAfterDelete = m_state->current()->scenes.size();
    SnackBar *message = m_window->findChild<SnackBar *>();
    ASSERT_TRUE(message);
    const QString text = message->text();
    message->trigger();

    EXPECT_EQ(pagesAfterDelete, 2);
    // The message counts pages from one: index 1 is page 2.
    EXPECT_EQ(text, QStringLiteral("Page 2 deleted"));
    EXPECT_EQ(m_state->current()->scenes, before);
}

TEST_F(CanvasAreaTest, FitsThePageInsideItsMarginsAtTheCanvasAspect)
{
    showCanvas();

    const QRectF page = m_canvas->pageRect();

    // A canvas of 600 x 800 leaves a room of 560 x 776. At 1290:2796 a page 776 high is about 358
    // wide, so the height is the limit and the page is centred across the width.
    const QRectF room = QRectF(m_canvas->rect()).adjusted(20, 8, -20, -16);
    EXPECT_TRUE(room.contains(page));
    EXPECT_NEAR(page.height(), room.height(), 1);
    EXPECT_NEAR(page.center().x(), room.center().x(), 1);
    EXPECT_NEAR(page.width() / page.height(), 1290.0 / 2796.0, 0.01);
}

// One page to look at. At most one of the two optionals is set in the cases below; with neither,
// the page stays as it was created. The name becomes the suffix of the test's name.
struct CalloutCase {
    const char *name;
    std::optional<QString> fixture; // imported onto the page
    std::optional<QString> shotId;  // set without an image behind it
    bool shown;
};

// CanvasAreaTest already derives from testing::Test, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class CanvasAreaCallout : public CanvasAreaTest, public ::testing::WithParamInterface<CalloutCase> {};

TEST_P(CanvasAreaCallout, ShowsOnlyOnAPageWithoutAScreenshot)
{
    const CalloutCase &c = GetParam();
    showCanvas();

    if (c.fixture)
        import({*c.fixture});
    if (c.shotId) {
        // Copied out of the case so that the edit's lambda holds the id by value.
        const QString id = *c.shotId;
        m_state->editScene([id](const Scene &scene) { return test::withShot(scene, id); });
    }
    test::pump(20);

    // The stillLoading case settles what counts as having a screenshot: the id on the page, not
    // the arrival of its image.
    EXPECT_EQ(m_canvas->callout()->isVisible(), c.shown);
}

INSTANTIATE_TEST_SUITE_P(
    Pages, CanvasAreaCallout,
    ::testing::Values(CalloutCase{"noScreenshot", std::nullopt, std::nullopt, true},
                      CalloutCase{"imported", QStringLiteral("mail-light.png"), std::nullopt, false},
                      // Its image has not arrived (and here never will).
                      CalloutCase{"stillLoading", std::nullopt,
                                  QStringLiteral("0d9c0c5e-3f62-4c39-9c43-6f1f3f0e8a11"), false}),
    [](const auto &info) { return std::string(info.param.name); });

// A page left behind keeps only its preview; selected again, it is drawn
// from the preview at once and redrawn when its full image arrives.
TEST_F(CanvasAreaTest, SelectingAPageRedrawsItWithItsFullScreenshotOnceLoaded)
{
    constexpr int kPastReleaseMs = 2400;
    constexpr QSize kFullShot(1206, 2622);
    showCanvas(2);
    ASSERT_EQ(import({QStringLiteral("finance-dark.png"), QStringLiteral("mail-light.png")}), 2);
    // With page 1 still selected, this wait gives page 2 time to let go of its full image, which
    // the size of the first image below confirms.
    QTest::qWait(kPastReleaseMs);

    m_state->selectScene(1);
    // Forces a drawing from the preview, so that the count taken next already includes it.
    m_window->grab();
    const QSize first = m_canvas->shownImage().size();
    const int draws = m_canvas->preview().paintCount(SceneLayer::device);
    const bool loaded = QTest::qWaitFor([&] { return m_canvas->shownImage().size() == kFullShot; }, 10000);
    // Draws again with the full image; without this the counter might be read before a repaint has
    // happened.
    m_window->grab();

    // The preview is the full shot brought to a height of 720: 1206 x 720 / 2622 is about 331.
    EXPECT_EQ(first, QSize(331, 720));
    EXPECT_TRUE(loaded);
    EXPECT_GT(m_canvas->preview().paintCount(SceneLayer::device), draws);
}

TEST_F(CanvasAreaTest, CalloutSitsAboveThePageBottomAndAsksForAScreenshot)
{
    showCanvas();
    QSignalSpy asked(m_canvas, &CanvasArea::addScreenshotRequested);
    CanvasCallout *callout = m_canvas->callout();

    QTest::mouseClick(callout, Qt::LeftButton, Qt::NoModifier, callout->rect().center());

    EXPECT_EQ(asked.count(), 1);
    EXPECT_EQ(callout->text(), QStringLiteral("Add a screenshot"));
    const QRectF page = m_canvas->pageRect();
    // QRect::bottom() is the last row inside the rectangle, one less than top plus height, hence
    // the + 1 before comparing it with the page's real-valued edge.
    EXPECT_NEAR(callout->geometry().bottom() + 1, page.bottom() - CanvasArea::kCalloutLift, 1);
    EXPECT_NEAR(callout->geometry().center().x(), page.center().x(), 1);
}

TEST_F(CanvasAreaTest, CalloutGoesOnceTheSelectedPageHasAScreenshot)
{
    showCanvas(2);
    import({QStringLiteral("finance-dark.png")});
    m_state->selectScene(1);
    test::pump(20);
    // The second page has no screenshot, so the callout shows first; otherwise its absence at the
    // end would prove nothing.
    ASSERT_TRUE(m_canvas->callout()->isVisible());

    m_state->selectScene(0);
    test::pump(20);

    EXPECT_FALSE(m_canvas->callout()->isVisible());
}

TEST_F(CanvasAreaTest, DeviceMovesRedrawOnlyTheDevice)
{
    showCanvas();
    import({QStringLiteral("finance-dark.png")});
    test::pump(300); // the full image follows the preview
    // Each nudge ends in a grab, so that one edit makes one drawing; two edits without it could
    // share a single repaint.
    auto nudge = [this](double dx) {
        m_state->editScene(
            [dx](const Scene &scene) {
                Scene moved = scene;
                moved.templateSpec.deviceOffset += QPointF(dx, 0);
                return moved;
            },
            false, QStringLiteral("offsetX"));
        m_canvas->grab();
    };
    // The first nudge brings the layers up to date, leaving only the two later ones to be counted.
    nudge(0.01);
    const LayeredScenePreview &preview = m_canvas->preview();
    const int background = preview.paintCount(SceneLayer::background);
    const int device = preview.paintCount(SceneLayer::device);
    const int caption = preview.paintCount(SceneLayer::caption);

    nudge(0.01);
    nudge(0.01);

    EXPECT_EQ(preview.paintCount(SceneLayer::background), background);
    EXPECT_EQ(preview.paintCount(SceneLayer::device), device + 2);
    EXPECT_EQ(preview.paintCount(SceneLayer::caption), caption);
}

// With one text size for the row, a headline on page 2 whose longest word
// no longer fits at the row's size sets page 1 smaller too; the edit redraws the caption layer only, and the
// row's sizes are worked out once per change, not per drawing.
TEST_F(CanvasAreaTest, ALongerHeadlineOnAnotherPageSetsThisPageSmallerRedrawingOnlyTheCaption)
{
    showCanvas(2);
    ASSERT_TRUE(m_state->current()->row.sameTextSize);
    // Works out the headline size anew from the current scene and the canvas's row, at the size
    // shown. No screenshot is passed, as only the caption's plan is read.
    const auto shownHeadline = [this] {
        const ScenePainter painter = ScenePainter(*m_state->currentScene(), nullptr).inRow(m_canvas->row());
        return painter.caption(painter.plan(m_canvas->shownSize())).headlineSize;
    };
    m_canvas->grab();
    const double first = shownHeadline();
    m_state->selectScene(1);
    // Page 2 is drawn once before counting, so that changing pages is not mistaken for an effect
    // of the edit.
    m_canvas->grab();
    const LayeredScenePreview &preview = m_canvas->preview();
    const int background = preview.paintCount(SceneLayer::background);
    const int device = preview.paintCount(SceneLayer::device);
    const int caption = preview.paintCount(SceneLayer::caption);
    const int computed = m_canvas->rowSizes().computeCount();

    m_state->editScene([](const Scene &scene) {
        return test::withHeadline(scene, QStringLiteral("Plans made supercalifragilisticexpialidocious"));
    });
    // The second grab has nothing new to show: it must add neither a caption drawing nor a
    // computation of the row's sizes.
    m_canvas->grab();
    m_canvas->grab();

    EXPECT_EQ(preview.paintCount(SceneLayer::background), background);
    EXPECT_EQ(preview.paintCount(SceneLayer::device), device);
    EXPECT_EQ(preview.paintCount(SceneLayer::caption), caption + 1);
    EXPECT_EQ(m_canvas->rowSizes().computeCount(), computed + 1);

    m_state->selectScene(0);
    m_canvas->grab();

    // Page 1 was not edited, yet its headline is now more than 5% smaller. Returning to it reuses
    // the sizes worked out for the edit, so the computation count is still one up.
    EXPECT_LT(shownHeadline(), 0.95 * first);
    EXPECT_EQ(m_canvas->rowSizes().computeCount(), computed + 1);
}

struct EdgeCase {
    const char *name;
    QSize window;
};

class CanvasAreaBottomEdge : public CanvasAreaTest, public ::testing::WithParamInterface<EdgeCase> {};

// The page fades from red at its top to blue at its bottom; nothing of the
// top may come round to the bottom edge at any size the window takes.
TEST_P(CanvasAreaBottomEdge, ShowsNoneOfThePageTopAlongItsBottom)
{
    showCanvas();
    m_state->editScene([](const Scene &scene) {
        Scene faded = scene;
        GradientBackground gradient;
        gradient.colors = {Color(0xFFFF0000), Color(0xFF0000FF)};
        gradient.angle = 0.75; // top to bottom
        faded.background = Background(gradient);
        // Without the device, only the gradient lies along the edge that is examined.
        faded.templateSpec.showDevice = false;
        return faded;
    });
    m_window->resize(GetParam().window);
    test::pump(20);

    const QImage shot = m_canvas->grab().toImage().convertToFormat(QImage::Format_RGB32);
    const double dpr = shot.devicePixelRatio();
    const QRectF pageF = m_canvas->pageRect();
    // pageRect() is in widget units while the grabbed picture is in device pixels, so position and
    // size are both multiplied by the ratio: at 2, a page at (20, 8) starts at pixel (40, 16).
    const QRect page(QPointF(pageF.topLeft() * dpr).toPoint(), QSizeF(pageF.size() * dpr).toSize());
    ASSERT_FALSE(page.isEmpty());
    // Red has to be more than twice the blue: pure red passes at 255 > 0, an even mix of 128 each
    // fails at 128 > 256.
    auto reddish = [](QRgb pixel) { return qRed(pixel) > 2 * qBlue(pixel); };
    const int inset = int(CanvasArea::kRadius * dpr) + 1; // past the rounded corners
    // Shows that the test for red does recognise the top row, so that finding none at the bottom
    // carries weight.
    ASSERT_TRUE(reddish(shot.pixel(page.center().x(), page.top())));
    int red = 0;
    // QRect::bottom() belongs to the page, so these are its last three rows.
    for (int y = page.bottom() - 2; y <= page.bottom(); ++y)
        for (int x = page.left() + inset; x <= page.right() - inset; ++x)
            red += reddish(shot.pixel(x, y));

    EXPECT_EQ(red, 0) << "page " << page.x() << "," << page.y() << " " << page.width() << "x"
                      << page.height();
}

// In four of these windows the height limits the page; in the narrow one the width does. There the
// room is 293 x 977, and a page 293 wide is only about 635 high, so its bottom edge lands well
// above the room's.
INSTANTIATE_TEST_SUITE_P(Windows, CanvasAreaBottomEdge,
                         ::testing::Values(EdgeCase{"standard", QSize(600, 800)},
                                           EdgeCase{"odd", QSize(601, 803)},
                                           EdgeCase{"wide", QSize(900, 700)},
                                           EdgeCase{"narrow", QSize(333, 1001)},
                                           EdgeCase{"small", QSize(480, 640)}),
                         [](const auto &info) { return std::string(info.param.name); });

} // namespace
} // namespace vellumo
