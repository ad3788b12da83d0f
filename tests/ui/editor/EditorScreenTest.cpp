/*
 * Runs the editor screen inside its window and checks that it stays in step with the app state:
 * title, canvas, inspector, page strip, undo buttons, dialogs and messages. A test opens a project
 * with openEditor(), acts through clicks, keys or the state's own methods, and then compares the
 * widgets with the state or with the stored project. Leaving, layout, grip dragging and renaming
 * each run one test body over a table of cases. Leaving takes time, so tests wait for the project
 * to close and let the motion settle before they look at the home screen or open another editor.
 */
#include "EditorTestSupport.h"

#include "data/ExportPresets.h"
#include "state/AppState.h"
#include "ui/design/DesignTestSupport.h"
#include "ui/design/IconButton.h"
#include "ui/design/ProgressSpinner.h"
#include "ui/design/Switch.h"
#include "ui/design/VT.h"
#include "ui/editor/ApplyToAllBar.h"
#include "ui/editor/BackButton.h"
#include "ui/editor/CanvasArea.h"
#include "ui/editor/EditorScreen.h"
#include "ui/editor/EditorTitle.h"
#include "ui/editor/Inspector.h"
#include "ui/editor/InspectorTabButton.h"
#include "ui/editor/PageStrip.h"
#include "ui/editor/ResizeGrip.h"
#include "ui/editor/TabBar.h"
#include "ui/home/HomeScreen.h"
#include "ui/home/ProjectTile.h"
#include "ui/panels/CaptionField.h"
#include "ui/panels/InspectorPanel.h"
#include "ui/panels/TextPanel.h"
#include "ui/panels/TypefaceBox.h"
#include "ui/shell/BottomSheet.h"
#include "ui/shell/NavigationStack.h"
#include "ui/shell/SnackBar.h"
#include "ui/shell/TextButton.h"
#include "ui/shell/ThemedDialog.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

namespace vellumo {
namespace {

using test::editHeadline;
using test::EditorTest;
using test::HomeTest;

// The page is scaled to fit the canvas, so its proportions are compared and not its pixel size:
// 1290 / 2796 is about 0.461.
TEST_F(EditorTest, ShowsTheProjectNameAndTheCurrentPageAtTheCanvasAspect)
{
    EditorScreen *screen = openEditor(QStringLiteral("Budget app"));
    ASSERT_TRUE(screen);

    const QRectF page = screen->canvas()->pageRect();

    EXPECT_EQ(screen->title()->text(), QStringLiteral("Budget app"));
    EXPECT_TRUE(screen->canvas()->isVisible());
    EXPECT_FALSE(screen->spinner()->isVisible());
    EXPECT_NEAR(page.width() / page.height(), 1290.0 / 2796.0, 0.01);
    EXPECT_EQ(CanvasArea::kRadius, 12.0);
}

// The rename bypasses the dialog and goes straight to the state, so the title is right only if the
// screen listens for changes. Nothing is pumped in between: the title has to follow before
// renameProject() returns.
TEST_F(EditorTest, FollowsTheStateWhenTheProjectChanges)
{
    EditorScreen *screen = openEditor();
    ASSERT_TRUE(screen);

    m_state->renameProject(QStringLiteral("Renamed"));

    EXPECT_EQ(screen->title()->text(), QStringLiteral("Renamed"));
}

// One way of going back. A key of 0 stands for clicking the back button; other values are sent to
// the screen as a key press with the given modifiers. The name ends up in the test's name, so it
// must be unique and made of letters, digits or underscores.
struct BackCase {
    const char *name;
    int key;
    Qt::KeyboardModifiers modifiers;
};

class EditorBack : public EditorTest, public ::testing::WithParamInterface<BackCase> {};

// Whichever way the user leaves, the project is saved and closed, the editor is taken off the
// stack, and the home tile shows the new name.
TEST_P(EditorBack, SavesClosesTheProjectAndReturnsHome)
{
    EditorScreen *screen = openEditor();
    ASSERT_TRUE(screen);
    m_state->renameProject(QStringLiteral("Saved on the way out"));
    // Read after the rename, so only saves made from here on count.
    const int savesBefore = m_state->saveCount();

    if (GetParam().key == 0)
        click(screen->backButton());
    else
        QTest::keyClick(screen, Qt::Key(GetParam().key), GetParam().modifiers);
    ASSERT_TRUE(QTest::qWaitFor([this] { return !m_state->current(); }, test::kWaitMs));
    settleMotion();

    EXPECT_GT(m_state->saveCount(), savesBefore);
    EXPECT_EQ(stored().first().name, QStringLiteral("Saved on the way out"));
    // Only home is left; with an editor open the depth is 2.
    EXPECT_EQ(m_stack->depth(), 1);
    EXPECT_EQ(m_stack->top(), m_home);
    EXPECT_EQ(m_home->tileFor(m_state->projects().first().id)->project().name,
              QStringLiteral("Saved on the way out"));
}

INSTANTIATE_TEST_SUITE_P(HomeEditor, EditorBack,
                         ::testing::Values(BackCase{"button", 0, Qt::NoModifier},
                                           BackCase{"escape", Qt::Key_Escape, Qt::NoModifier},
                                           BackCase{"altLeft", Qt::Key_Left, Qt::AltModifier}),
                         [](const auto &info) { return std::string(info.param.name); });

// Escape gives up one thing at a time: first the text focus, then the open typeface list, and only
// then the editor itself. The screen must stay the same and not be leaving after each of the first
// two.
TEST_F(EditorTest, EscapeEndsTypingThenClosesAPopupThenGoesBack)
{
    EditorScreen *screen = openEditor();
    ASSERT_TRUE(screen);
    click(screen->inspector()->tabBar()->tab(4));
    settleMotion();
    auto *panel = qobject_cast<TextPanel *>(screen->inspector()->panel());
    ASSERT_TRUE(panel);
    CaptionField *headline = panel->headlineField();
    click(headline);
    ASSERT_TRUE(QTest::qWaitFor([headline] { return headline->hasFocus(); }, test::kWaitMs));
    QTest::keyClick(headline, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(headline, QStringLiteral("Track every coin"));

    // Sent to whichever widget holds the focus, as a real key press would be.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    test::pump(20);

    EXPECT_EQ(editor(), screen);
    EXPECT_FALSE(screen->isLeaving());
    EXPECT_FALSE(headline->hasFocus());
    // Escape ends the typing but does not take it back; the same text is found in the stored
    // project at the end.
    EXPECT_EQ(headline->toPlainText(), QStringLiteral("Track every coin"));

    TypefaceBox *typeface = panel->typefaceBox();
    click(typeface);
    QAbstractItemView *list = typeface->view();
    ASSERT_TRUE(QTest::qWaitFor([list] { return list->isVisible(); }, test::kWaitMs));
    // The open list is a popup with a view of its own, so the key is sent to that view and not to
    // the box.
    QTest::keyClick(list, Qt::Key_Escape);
    ASSERT_TRUE(QTest::qWaitFor([list] { return !list->isVisible(); }, test::kWaitMs));
    test::pump(20);

    EXPECT_EQ(editor(), screen);
    EXPECT_FALSE(screen->isLeaving());

    // With the list closed the key goes to the box the user chose it from.
    QTest::keyClick(typeface, Qt::Key_Escape);
    ASSERT_TRUE(QTest::qWaitFor([this] { return !m_state->current(); }, test::kWaitMs));
    settleMotion();

    EXPECT_EQ(m_stack->top(), m_home);
    EXPECT_EQ(stored().first().scenes.first().text.headline, QStringLiteral("Track every coin"));
}

TEST_F(EditorTest, AFailedSaveKeepsTheProjectOpenAndTheEditorShown)
{
    EditorScreen *screen = openEditor();
    ASSERT_TRUE(screen);
    // Puts a plain file where the data folder was, so nothing can be written below that path and
    // the save fails. The folder has to go first, because a file cannot be created over a
    // directory.
    ASSERT_TRUE(QDir(m_folders.data()).removeRecursively());
    QFile blocker(m_folders.data());
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();

    click(screen->backButton());
    // Waits for the leaving to be over and not for current() to become empty, which does not
    // happen when the save fails.
    ASSERT_TRUE(QTest::qWaitFor([screen] { return !screen->isLeaving(); }, test::kWaitMs));
    settleMotion();

    EXPECT_TRUE(m_state->current());
    EXPECT_EQ(editor(), screen);
    EXPECT_EQ(m_stack->depth(), 2);
    const QList<SnackBar *> messages = m_window->findChildren<SnackBar *>();
    ASSERT_EQ(messages.size(), 1);
    // Only the start of the message is compared; what follows the file name is the reason for the
    // failure. The whole text is printed if the check does not hold.
    EXPECT_TRUE(messages.first()->text().startsWith(QStringLiteral("Could not save: projects.json: ")))
        << messages.first()->text().toStdString();
}

// A window width and the layout expected at it: wide is true when the inspector stands beside the
// canvas.
struct LayoutCase {
    const char *name;
    int width;
    bool wide;
};

class EditorLayout : public EditorTest, public ::testing::WithParamInterface<LayoutCase> {};

// QRect::right() and bottom() give the last pixel inside the rectangle, one less than its edge,
// hence the + 1 throughout. A strip that ends at the foot of a window 900 high has a bottom() of
// 899.
TEST_P(EditorLayout, PutsTheInspectorBesideTheCanvasFrom980WideAndBelowTheStripUnder)
{
    EditorScreen *screen = openEditor();
    ASSERT_TRUE(screen);
    constexpr int kHeight = 900;

    resizeWindow(QSize(GetParam().width, kHeight));

    const QRect inspector = screen->inspector()->geometry();
    const QRect strip = screen->strip()->geometry();
    const QRect canvas = screen->canvas()->geometry();
    EXPECT_EQ(screen->isWide(), GetParam().wide);
    // The grip shows only in the narrow layout, where the inspector's height can be changed.
    EXPECT_EQ(screen->inspector()->grip()->isVisible(), !GetParam().wide);
    EXPECT_EQ(strip.height(), EditorScreen::kStripHeight);
    EXPECT_EQ(canvas.bottom() + 1, strip.top());
    EXPECT_EQ(inspector.bottom() + 1, kHeight);
    if (GetParam().wide) {
        EXPECT_EQ(inspector.width(), Inspector::kWideWidth);
        EXPECT_EQ(inspector.right() + 1, GetParam().width);
        EXPECT_EQ(inspector.top(), EditorScreen::kBarHeight);
        // One pixel past right() is the divider, and the inspector starts on the pixel after it.
        EXPECT_EQ(strip.right() + 2, inspector.left()); // the divider between
        EXPECT_EQ(strip.bottom() + 1, kHeight);
    } else {
        EXPECT_EQ(inspector.width(), GetParam().width);
        // The initial share of the window's height: 900 * 0.36 gives 324 pixels.
        EXPECT_EQ(inspector.height(), std::lround(kHeight * 0.36));
        EXPECT_EQ(strip.bottom() + 1, inspector.top());
        EXPECT_EQ(canvas.width(), GetParam().width);
    }
}

// 980 and 979 lie on either side of the switch, so a comparison that is off by one fails one of
// them.
INSTANTIATE_TEST_SUITE_P(Editor, EditorLayout,
                         ::testing::Values(LayoutCase{"exactly980", 980, true},
                                           LayoutCase{"w979", 979, false}, LayoutCase{"w1440", 1440, true},
                                           LayoutCase{"w600", 600, false}),
                         [](const auto &info) { return std::string(info.param.name); });

// A drag in pixels, negative for upwards, and the share of the window's height the inspector
// should end up with.
struct GripCase {
    const char *name;
    int distance; // downwards
    double share;
};

class EditorGrip : public EditorTest, public ::testing::WithParamInterface<GripCase> {};

// With a height of 1000, one pixel is a share of 0.001. From the initial 0.36, dragging up by 100
// gives 0.46. Dragging up by 900 would give 1.26 and stops at 0.66; dragging down by 900 would
// give -0.54 and stops at 0.22.
TEST_P(EditorGrip, DraggingTheGripResizesTheInspectorWithinItsBounds)
{
    EditorScreen *screen = openEditor();
    ASSERT_TRUE(screen);
    constexpr int kHeight = 1000;
    // 900 is below 980, so the narrow layout applies and the grip is there to be dragged.
    resizeWindow(QSize(900, kHeight));

    dragGrip(screen->inspector()->grip(), GetParam().distance);
    // Makes the screen follow a change of the project after the drag, so the checks below also
    // show that the dragged share is not reset by it.
    m_state->renameProject(QStringLiteral("A rebuild keeps the share"));

    EXPECT_NEAR(screen->inspectorShare(), GetParam().share, 1e-9);
    EXPECT_EQ(screen->inspector()->height(), std::lround(kHeight * GetParam().share));
}

INSTANTIATE_TEST_SUITE_P(Editor, EditorGrip,
                         ::testing::Values(GripCase{"farUpStopsAt066", -900, 0.66},
                                           GripCase{"farDownStopsAt022", 900, 0.22},
                                           GripCase{"upByTenthGrows", -100, 0.46}),
                         [](const auto &info) { return std::string(info.param.name); });

TEST_F(EditorTest, UndoAndRedoFollowTheHistory)
{
    EditorScreen *screen = openEditor();
    ASSERT_TRUE(screen);
    EXPECT_EQ(screen->undoButton()->toolTip(), QStringLiteral("Undo (Ctrl+Z)"));
    EXPECT_EQ(screen->redoButton()->toolTip(), QStringLiteral("Redo (Ctrl+Shift+Z)"));
    EXPECT_FALSE(screen->undoButton()->isEnabled());
    EXPECT_FALSE(screen->redoButton()->isEnabled());
    // The headline of a new page is read and not written out here, so the test does not depend on
    // the default text.
    const QString original = m_state->currentScene()->text.headline;

    editHeadline(screen->inspector()->panel(), QStringLiteral("Edited"));
    EXPECT_TRUE(screen->undoButton()->isEnabled());
    EXPECT_FALSE(screen->redoButton()->isEnabled());

    click(screen->undoButton());

    EXPECT_EQ(m_state->currentScene()->text.headline, original);
    // There was a single edit, so undoing it empties the undo side and fills the redo side.
    EXPECT_FALSE(screen->undoButton()->isEnabled());
    EXPECT_TRUE(screen->redoButton()->isEnabled());

    click(screen->redoButton());

    EXPECT_EQ(m_state->currentScene()->text.headline, QStringLiteral("Edited"));
}

// Back and a click on the tile again: the history is still there, and the
// Undo and Redo buttons say so.
TEST_F(EditorTest, UndoAndRedoSurviveLeavingAndReopeningTheProject)
{
    EditorScreen *screen = openEditor();
    ASSERT_TRUE(screen);
    const QString original = m_state->currentScene()->text.headline;
    editHeadline(screen->inspector()->panel(), QStringLiteral("First"));
    editHeadline(screen->inspector()->panel(), QStringLiteral("Second"));
    // Two edits and one undo leave a step on either side: "First" can be undone and "Second"
    // redone. Both buttons can therefore be checked after reopening.
    click(screen->undoButton());
    // Copied now, because current() is empty once the project has closed and the id is needed to
    // find its tile.
    const QString id = m_state->current()->id;

    click(screen->backButton());
    ASSERT_TRUE(QTest::qWaitFor([this] { return !m_state->current(); }, test::kWaitMs));
    settleMotion();
    ProjectTile *tile = m_home->tileFor(id);
    ASSERT_TRUE(tile);
    click(tile, tile->thumbnailRect().center().toPoint());
    settleMotion();
    EditorScreen *reopened = editor();
    ASSERT_TRUE(reopened);

    EXPECT_TRUE(reopened->undoButton()->isEnabled());
    EXPECT_TRUE(reopened->redoButton()->isEnabled());
    // Walks the whole history to show that the steps survived and not only the button states: redo
    // brings "Second", the first undo goes back to "First", and the next one to the original
    // headline, where Undo goes grey.
    click(reopened->redoButton());
    EXPECT_EQ(m_state->currentScene()->text.headline, QStringLiteral("Second"));
    click(reopened->undoButton());
    click(reopened->undoButton());
    EXPECT_EQ(m_state->currentScene()->text.headline, original);
    EXPECT_FALSE(reopened->undoButton()->isEnabled());
}

// Text typed into the rename dialog, the way the dialog is closed, and the project name expected
// afterwards. A case that leaves the project alone expects "Old name", the name the test starts
// with.
struct RenameCase {
    const char *name;
    const char *typed;
    enum { Save, Return, Cancel, Escape } how;
    const char *expected;
};

class EditorRename : public EditorTest, public ::testing::WithParamInterface<RenameCase> {};

TEST_P(EditorRename, TheDialogRenamesWithTheTrimmedNameOrLeavesItAlone)
{
    EditorScreen *screen = openEditor(QStringLiteral("Old name"));
    ASSERT_TRUE(screen);

    click(screen->title());
    ThemedDialog *dialog = renameDialog();
    ASSERT_TRUE(dialog);
    auto *field = dialog->findChild<QLineEdit *>(QStringLiteral("projectName"));
    ASSERT_TRUE(field);
    // The old name is selected when the dialog opens, so the keys typed below replace it without
    // clearing the field first.
    EXPECT_EQ(field->selectedText(), QStringLiteral("Old name"));
    EXPECT_TRUE(QTest::qWaitFor([field] { return field->hasFocus(); }, test::kWaitMs));
    QTest::keyClicks(field, QString::fromUtf8(GetParam().typed));
    switch (GetParam().how) {
    case RenameCase::Save:
        click(button(dialog, QStringLiteral("Save")));
        break;
    case RenameCase::Cancel:
        click(button(dialog, QStringLiteral("Cancel")));
        break;
    case RenameCase::Return:
        QTest::keyClick(field, Qt::Key_Return);
        break;
    case RenameCase::Escape:
        QTest::keyClick(field, Qt::Key_Escape);
        break;
    }
    test::pump(20);

    EXPECT_FALSE(renameDialog());
    EXPECT_EQ(m_state->current()->name, QString::fromUtf8(GetParam().expected));
    EXPECT_EQ(screen->title()->text(), QString::fromUtf8(GetParam().expected));
    // Undo is available only if the name really changed; a blank or cancelled rename must not
    // leave a step in the history. The std::string makes this a comparison of the text, where two
    // plain char pointers would be compared by address.
    EXPECT_EQ(m_state->canUndo(), GetParam().expected != std::string("Old name"));
}

// "  Budget app " loses its outer spaces and becomes "Budget app", while three spaces trim down to
// nothing, so even Save keeps the old name.
INSTANTIATE_TEST_SUITE_P(
    Editor, EditorRename,
    ::testing::Values(RenameCase{"saveTrims", "  Budget app ", RenameCase::Save, "Budget app"},
                      RenameCase{"returnSubmits", "Typed", RenameCase::Return, "Typed"},
                      RenameCase{"blankIgnored", "   ", RenameCase::Save, "Old name"},
                      RenameCase{"cancelKeeps", "Other", RenameCase::Cancel, "Old name"},
                      RenameCase{"escapeKeeps", "Other", RenameCase::Escape, "Old name"}),
    [](const auto &info) { return std::string(info.param.name); });

// The setting belongs to the inspector and not to a page or a tab, so it has to hold while pages
// are added, the tab changes and another page is selected.
TEST_F(EditorTest, ApplyToAllSendsPanelEditsToEveryPageAndOutlivesPageAndTabChanges)
{
    EditorScreen *screen = openEditor();
    ASSERT_TRUE(screen);
    Inspector *inspector = screen->inspector();
    ApplyToAllBar *bar = inspector->applyToAllBar();
    EXPECT_EQ(bar->text(), QStringLiteral("Applying to this page"));

    // Clicks the bar near its left end and not on its switch; the whole bar takes the click. The
    // switch itself is used further down to turn the setting off.
    click(bar, QPoint(40, bar->height() / 2));
    EXPECT_EQ(bar->text(), QStringLiteral("Applying to all 1 pages"));
    m_state->addScene();
    m_state->addScene();
    click(inspector->tabBar()->tab(1));
    m_state->selectScene(1);

    // The count follows the project: one page at first, three after the two calls to addScene().
    EXPECT_EQ(bar->text(), QStringLiteral("Applying to all 3 pages"));
    EXPECT_EQ(inspector->tab(), 1);
    editHeadline(inspector->panel(), QStringLiteral("Everywhere"));
    for (const Scene &scene : m_state->current()->scenes)
        EXPECT_EQ(scene.text.headline, QStringLiteral("Everywhere"));

    click(bar->toggle());
    editHeadline(inspector->panel(), QStringLiteral("Here"));

    EXPECT_EQ(bar->text(), QStringLiteral("Applying to this page"));
    // With the setting off, the edit reaches only the selected page, index 1; its neighbour keeps
    // the text from the shared edit.
    EXPECT_EQ(m_state->current()->scenes[0].text.headline, QStringLiteral("Everywhere"));
    EXPECT_EQ(m_state->current()->scenes[1].text.headline, QStringLiteral("Here"));
}

TEST_F(EditorTest, TabsShowTheirOwnPanelAndMoveTheUnderline)
{
    EditorScreen *screen = openEditor();
    ASSERT_TRUE(screen);
    Inspector *inspector = screen->inspector();
    InspectorPanel *shot = inspector->panel();
    ASSERT_TRUE(shot);

    click(inspector->tabBar()->tab(3));
    // Outlasts the underline's motion. Checked earlier, the widths could lie between 0 and the
    // full width.
    test::pump(VT::motionMs + 100);

    EXPECT_EQ(inspector->tab(), 3);
    EXPECT_NE(inspector->panel(), shot);
    EXPECT_TRUE(inspector->panel()->isVisible());
    EXPECT_FALSE(shot->isVisible());
    EXPECT_EQ(inspector->tabBar()->tab(3)->underlineWidth(), InspectorTabButton::kUnderlineWidth);
    EXPECT_EQ(inspector->tabBar()->tab(0)->underlineWidth(), 0.0);

    click(inspector->tabBar()->tab(0));

    // The same object as at the start: the panel was hidden while another tab showed, and not
    // built anew.
    EXPECT_EQ(inspector->panel(), shot);
}

// The panel has to survive both an import and a change of page, since replacing it would lose
// whatever the user is doing in it. It is given the selected page's data instead.
TEST_F(EditorTest, NewImagesAndPageChangesKeepThePanelAndGiveItTheSelectedPage)
{
    EditorScreen *screen = openEditor();
    ASSERT_TRUE(screen);
    InspectorPanel *panel = screen->inspector()->panel();
    ASSERT_TRUE(panel);
    int assets = 0;
    QObject::connect(m_state.get(), &AppState::assetsChanged, [&assets] { ++assets; });

    ASSERT_EQ(import({QStringLiteral("finance-dark.png"), QStringLiteral("mail-light.png")}, false), 2);
    // The images arrive after the import has returned, so this waits for at least one
    // assetsChanged before the page is switched.
    ASSERT_TRUE(QTest::qWaitFor([&assets] { return assets > 0; }, test::kWaitMs));
    m_state->selectScene(2);

    EXPECT_EQ(screen->inspector()->panel(), panel);
    EXPECT_EQ(panel->scene().id, m_state->currentScene()->id);
    EXPECT_EQ(panel->scene().shotId, m_state->currentScene()->shotId);
}

TEST_F(EditorTest, TheCalloutActionSelectsTheShotTabAndPicksTheCurrentPagesScreenshot)
{
    EditorScreen *screen = openEditor();
    ASSERT_TRUE(screen);
    // Moves off the Shot tab first, so that tab 0 below shows that addScreenshot() selected it.
    click(screen->inspector()->tabBar()->tab(2));
    m_picker.files = {test::fixtureFile(QStringLiteral("mail-light.png"))};

    screen->addScreenshot();

    // Checked without waiting, because the tab changes within the call; only the import that
    // follows takes time.
    EXPECT_EQ(screen->inspector()->tab(), 0);
    ASSERT_TRUE(
        QTest::qWaitFor([this] { return m_state->currentScene()->shotId.has_value(); }, test::kWaitMs));
    EXPECT_EQ(m_state->current()->scenes.size(), 1);
}

TEST_F(EditorTest, TheCalloutsImportTellsOfAFileItCouldNotImport)
{
    EditorScreen *screen = openEditor();
    ASSERT_TRUE(screen);
    // Set up before the action, so that a notice sent at once is recorded too.
    QSignalSpy notices(m_state.get(), &AppState::notice);
    // The name ends in .png but the bytes are no image: the content decides whether a file can be
    // imported, and the message gives the name and the reason.
    m_picker.files = {PickedFile{QStringLiteral("notes.png"), QByteArray("junk")}};

    screen->addScreenshot();

    ASSERT_TRUE(QTest::qWaitFor([&notices] { return !notices.isEmpty(); }, test::kWaitMs));
    EXPECT_EQ(notices[0][0].toString(),
              QStringLiteral("1 screenshot could not be imported: notes.png (not an image "
                             "(PNG, JPEG, WebP, GIF, BMP or TIFF expected))"));
    EXPECT_FALSE(m_state->currentScene()->shotId.has_value());
}

TEST_F(EditorTest, ThePanelStandsOnTheInspectorsGround)
{
    EditorScreen *screen = openEditor();
    ASSERT_TRUE(screen);
    InspectorPanel *panel = screen->inspector()->panel();
    ASSERT_TRUE(panel);

    const QImage picture = screen->inspector()->grab().toImage();
    // The panel's geometry is relative to its parent, so the parent's position is added to get a
    // point in the inspector's picture. This holds as long as that parent sits directly in the
    // inspector.
    const QPoint middle = panel->geometry().center() + panel->parentWidget()->pos();

    // The picture is in device pixels, so the point is scaled before the lookup. The panel's
    // centre has to be free of controls for the ground to show there.
    EXPECT_EQ(picture.pixelColor(middle * picture.devicePixelRatio()).rgb(), VT::panel.rgb());
}

// The sheet is looked for in the whole window, and there must be exactly one.
TEST_F(EditorTest, ExportOpensASheet)
{
    EditorScreen *screen = openEditor();
    ASSERT_TRUE(screen);

    click(screen->exportButton());
    settleMotion();

    EXPECT_EQ(m_window->findChildren<BottomSheet *>().size(), 1);
}

TEST_F(EditorTest, LeavingTakesTheStandingMessageAlongAndTheNextEditorStartsFresh)
{
    EditorScreen *screen = openEditor();
    ASSERT_TRUE(screen);
    // Narrow enough for the grip to show. The steps below move the tab, the apply-to-all setting
    // and the share away from their starting values, so an editor that carried any of them over
    // would be noticed.
    resizeWindow(QSize(900, 1000));
    click(screen->inspector()->tabBar()->tab(4));
    click(screen->inspector()->applyToAllBar()->toggle());
    dragGrip(screen->inspector()->grip(), -200);
    // Held by a QPointer because the message may be deleted while the editor leaves; a null
    // pointer then counts as gone.
    const QPointer<SnackBar> message =
        SnackBar::show(m_window.get(), QStringLiteral("Pages restyled"), QStringLiteral("Undo"), [] {});
    // A minute keeps the message from timing out by itself, so its going is due to the editor
    // being left.
    message->setTimeout(60 * 1000);

    click(screen->backButton());
    ASSERT_TRUE(QTest::qWaitFor([this] { return !m_state->current(); }, test::kWaitMs));
    settleMotion();

    EXPECT_TRUE(!message || message->isLeaving());
    EditorScreen *next = openEditor(QStringLiteral("Next"));
    ASSERT_TRUE(next);
    EXPECT_EQ(next->inspector()->tab(), 0);
    EXPECT_FALSE(next->inspector()->appliesToAll());
    EXPECT_EQ(next->inspectorShare(), EditorScreen::kInitialShare);
}

} // namespace
} // namespace vellumo
