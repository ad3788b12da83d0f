/*
 * Opens a project in a real editor window, switches the canvas to preview another export size, and
 * checks that edits made meanwhile land on the page while the project keeps its own preset. Each
 * test starts from openPreviewing(), which leaves the feature graphic showing, and then acts
 * through clicks and keys. Results are read from the app state as well as from the widgets, since
 * the preview belongs to the canvas and the edit to the project. Imports, focus changes and screen
 * transitions finish later, so tests wait or pump before they look.
 */
#include "CanvasAreaTestSupport.h"
#include "HomeTestSupport.h"

#include "data/ExportPresets.h"
#include "state/AppState.h"
#include "ui/design/DesignTestSupport.h"
#include "ui/editor/BackButton.h"
#include "ui/editor/CanvasArea.h"
#include "ui/editor/CanvasCallout.h"
#include "ui/editor/CanvasTabletNote.h"
#include "ui/editor/EditorScreen.h"
#include "ui/editor/Inspector.h"
#include "ui/editor/InspectorTabButton.h"
#include "ui/editor/InspectorTabs.h"
#include "ui/editor/PageStrip.h"
#include "ui/editor/PageThumb.h"
#include "ui/editor/TabBar.h"
#include "ui/home/HomeScreen.h"
#include "ui/home/ProjectTile.h"
#include "ui/panels/CaptionField.h"
#include "ui/panels/TextPanel.h"

#include <QApplication>
#include <QPointer>
#include <QTest>

#include <gtest/gtest.h>

namespace vellumo {
namespace {

// The editor of a new two-page project, previewing the feature graphic on
// its canvas, in a window where the wide layout shows.
class EditorPreviewTest : public test::HomeTest {
protected:
    // Returns null when the tile did not open an editor, so callers assert the result before using
    // it. A size that cannot be chosen is recorded as a failure, but the screen is still returned.
    EditorScreen *openPreviewing()
    {
        m_project = m_state->createProject(QStringLiteral("Previewed"),
                                           ExportPresets::byId(QStringLiteral("iphone-6-9")));
        m_state->openProject(m_project);
        m_state->addScene();
        // Copied after the page is added and before the project closes: the value from
        // createProject() has one page, and current() is empty once the project is closed.
        m_project = *m_state->current();
        m_state->closeProject();
        EditorScreen *screen = openFromTile(m_project);
        if (!screen)
            return nullptr;
        // 1280 is above the 980 at which the editor turns wide. The pump lets the new size take
        // effect before a preview is chosen.
        m_window->resize(QSize(1280, 800));
        test::pump(20);
        // GoogleTest's ASSERT macros return without a value, so a function that returns a pointer
        // has to use EXPECT here.
        EXPECT_TRUE(test::chooseSize(screen->canvas(), QStringLiteral("canvasSize-play-feature")));
        return screen;
    }

    // The page as the canvas shows it, in device pixels.
    static QImage shownPage(CanvasArea *canvas)
    {
        // The grab is in device pixels while pageRect() is in logical ones, so position and size
        // are both scaled. At a ratio of 2, a page at (10, 20) sized 100 x 50 is cut out at (20,
        // 40) sized 200 x 100.
        const QImage shot = canvas->grab().toImage().convertToFormat(QImage::Format_RGB32);
        const double dpr = shot.devicePixelRatio();
        const QRectF page = canvas->pageRect();
        return shot.copy(QRect(QPointF(page.topLeft() * dpr).toPoint(), QSizeF(page.size() * dpr).toSize()));
    }

    Project m_project;
};

// Typing in the Text panel while the canvas previews another size edits the
// page itself: the preview shows it, and the project keeps its size.
TEST_F(EditorPreviewTest, TypingAHeadlineWhilePreviewingEditsThePage)
{
    EditorScreen *screen = openPreviewing();
    ASSERT_TRUE(screen);
    CanvasArea *canvas = screen->canvas();
    const QImage before = shownPage(canvas);
    click(screen->inspector()->tabBar()->tab(4));
    settleMotion();
    auto *panel = qobject_cast<TextPanel *>(screen->inspector()->panel());
    ASSERT_TRUE(panel);
    CaptionField *headline = panel->headlineField();
    click(headline);
    ASSERT_TRUE(QTest::qWaitFor([headline] { return headline->hasFocus(); }, test::kWaitMs));

    // Selecting everything first makes the typed text replace the headline instead of being added
    // to it.
    QTest::keyClick(headline, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(headline, QStringLiteral("Budgets that keep up"));
    test::pump(20);

    EXPECT_EQ(m_state->currentScene()->text.headline, QStringLiteral("Budgets that keep up"));
    EXPECT_TRUE(m_state->canUndo());
    EXPECT_EQ(canvas->shownSize(), QSizeF(1024, 500));
    EXPECT_NE(shownPage(canvas), before);
    EXPECT_EQ(m_state->current()->presetId, QStringLiteral("iphone-6-9"));
    EXPECT_FALSE(m_state->current()->landscape);
}

// "Add a screenshot" stays on the previewed page and picks its screenshot.
TEST_F(EditorPreviewTest, TheCalloutOnThePreviewedPageGivesThePageItsScreenshot)
{
    EditorScreen *screen = openPreviewing();
    ASSERT_TRUE(screen);
    CanvasCallout *callout = screen->canvas()->callout();
    m_picker.files = {test::fixtureFile(QStringLiteral("mail-light.png"))};
    // Measured before the click, while the page still has no screenshot.
    const bool onPage = screen->canvas()->pageRect().contains(QRectF(callout->geometry()));

    click(callout);

    EXPECT_TRUE(onPage);
    ASSERT_TRUE(
        QTest::qWaitFor([this] { return m_state->currentScene()->shotId.has_value(); }, test::kWaitMs));
    EXPECT_EQ(screen->inspector()->tab(), kShotTab);
    // Still the two pages from openPreviewing(): the image filled the current page and added no
    // new one.
    EXPECT_EQ(m_state->current()->scenes.size(), 2);
    EXPECT_EQ(screen->canvas()->shownSize(), QSizeF(1024, 500));
}

// The tablet note's action is the Shot panel's "Add an iPad screenshot": it
// shows the Shot tab and fills the page's tablet slot, keeping the preview.
TEST_F(EditorPreviewTest, TheTabletNoteGivesThePageItsTabletScreenshot)
{
    EditorScreen *screen = openPreviewing();
    ASSERT_TRUE(screen);
    CanvasArea *canvas = screen->canvas();
    ASSERT_EQ(import({QStringLiteral("mail-light.png")}), 1);
    // Remembered so that the end of the test can tell the tablet image went into its own slot and
    // left this one alone.
    const std::optional<QString> phone = m_state->currentScene()->shotId;
    // Leaves the Shot tab, so that finding it selected at the end can only be the note's doing.
    click(screen->inspector()->tabBar()->tab(1));
    settleMotion();
    ASSERT_NE(screen->inspector()->tab(), kShotTab);
    ASSERT_TRUE(test::chooseSize(canvas, QStringLiteral("canvasSize-ipad-13")));
    test::pump(20);
    CanvasTabletNote *note = canvas->findChild<CanvasTabletNote *>(QStringLiteral("tabletNote"));
    ASSERT_TRUE(note);
    ASSERT_TRUE(note->isVisible());
    m_picker.files = {test::fixtureFile(QStringLiteral("tablet.png"))};

    click(note);

    ASSERT_TRUE(QTest::qWaitFor([this] { return m_state->currentScene()->tabletShotId().has_value(); },
                                test::kWaitMs));
    test::pump(20);
    EXPECT_EQ(m_state->currentScene()->shotId, phone);
    EXPECT_EQ(screen->inspector()->tab(), kShotTab);
    EXPECT_FALSE(note->isVisible());
    EXPECT_EQ(canvas->shownSize(), QSizeF(2064, 2752));
}

// The preview is the canvas's alone: the thumbnails of both pages, the selected one and the other,
// stay at 1290 x 2796 while the canvas shows 1024 x 500.
TEST_F(EditorPreviewTest, ThePageStripKeepsTheProjectsSize)
{
    EditorScreen *screen = openPreviewing();
    ASSERT_TRUE(screen);

    for (int index = 0; index < 2; ++index) {
        PageThumb *thumb = screen->strip()->thumbAt(index);
        ASSERT_TRUE(thumb);
        EXPECT_EQ(thumb->canvasSize(), QSizeF(1290, 2796));
    }
    EXPECT_EQ(screen->canvas()->shownSize(), QSizeF(1024, 500));
}

// Back home and in again: the new editor shows the project's own size.
TEST_F(EditorPreviewTest, LeavingAndReopeningShowsTheProjectsOwnSize)
{
    EditorScreen *screen = openPreviewing();
    ASSERT_TRUE(screen);
    ASSERT_FALSE(screen->canvas()->showsProjectSize());
    // A QPointer turns null when its screen is deleted, so the later comparison does not mistake a
    // new screen at the same address for the old one.
    const QPointer<EditorScreen> first(screen);

    click(screen->backButton());
    ASSERT_TRUE(QTest::qWaitFor([this] { return !m_state->current(); }, test::kWaitMs));
    settleMotion();
    ProjectTile *tile = m_home->tileFor(m_project.id);
    ASSERT_TRUE(tile);
    click(tile, tile->thumbnailRect().center().toPoint());
    settleMotion();
    EditorScreen *reopened = editor();
    ASSERT_TRUE(reopened);
    // A new screen, though it may be made where the first one was.
    ASSERT_TRUE(!first || first.data() != reopened);

    EXPECT_TRUE(reopened->canvas()->showsProjectSize());
    EXPECT_EQ(reopened->canvas()->shownSize(), QSizeF(1290, 2796));
    const QRectF page = reopened->canvas()->pageRect();
    // About 0.461 for the project's size, against 2.048 for the feature graphic; the tolerance
    // leaves room for rounding.
    EXPECT_NEAR(page.width() / page.height(), 1290.0 / 2796.0, 0.01);
    EXPECT_EQ(stored().first().presetId, QStringLiteral("iphone-6-9"));
    EXPECT_FALSE(stored().first().landscape);
}

} // namespace
} // namespace vellumo
