/*
 * Checks what a project tile shows and what can be done from it: its page line, shortened name and
 * thumbnail, and opening, renaming, duplicating and deleting through clicks, keys, a sheet or a
 * desktop menu. The text and name tests use projects built by hand, while the others create them
 * in m_state and reach the tile through the home screen. Deleting takes the project off the list
 * at once, but its screenshot files stay on disk for as long as a message offers to undo it.
 * TileMenuTest gives those tests two projects with stored files, which they count while the offer
 * stands and after it ends.
 */
#include "HomeTestSupport.h"

#include "data/ExportPresets.h"
#include "data/TemplateCatalog.h"
#include "render/ScenePreview.h"
#include "services/ShotBank.h"
#include "state/AppState.h"
#include "ui/design/DesignTestSupport.h"
#include "ui/design/ListRow.h"
#include "ui/design/VT.h"
#include "ui/editor/EditorScreen.h"
#include "ui/home/HomeScreen.h"
#include "ui/home/ProjectGrid.h"
#include "ui/home/ProjectMenu.h"
#include "ui/home/ProjectTile.h"
#include "ui/home/TileMenuButton.h"
#include "ui/shell/BottomSheet.h"
#include "ui/shell/NavigationStack.h"
#include "ui/shell/SnackBar.h"

#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QDir>
#include <QLineEdit>
#include <QMenu>
#include <QTest>

#include <gtest/gtest.h>

namespace vellumo {
namespace {

using test::HomeTest;

// Builds a project without touching the state or the disk. The id follows from the page count,
// such as "p-2" with scenes "s-0" and "s-1", so two projects of equal length share an id. With 0
// pages the scene list stays empty.
Project projectWith(int pages, const QString &presetId)
{
    Project project;
    project.id = QStringLiteral("p-%1").arg(pages);
    project.name = QStringLiteral("Sample");
    project.presetId = presetId;
    for (int i = 0; i < pages; ++i) {
        Scene scene;
        scene.id = QStringLiteral("s-%1").arg(i);
        project.scenes.append(scene);
    }
    return project;
}

// Gives a page count, a preset id that need not exist, and the exact line a tile should show for
// them.
struct LineCase {
    int pages;
    const char *preset;
    const char *line;
};

class TileLine : public ::testing::TestWithParam<LineCase> {};

TEST_P(TileLine, CountsPagesWithTheSingularForOne)
{
    const LineCase c = GetParam();

    const QString line = ProjectTile::pageLine(projectWith(c.pages, QString::fromUtf8(c.preset)));

    EXPECT_EQ(line, QString::fromUtf8(c.line));
}

// One page takes the singular, while 0 and 5 take the plural. An id that no preset has still gives
// a full line, with the label 6.9" that iphone-6-9 also carries.
INSTANTIATE_TEST_SUITE_P(HomeTile, TileLine,
                         ::testing::Values(LineCase{1, "play-phone", "1 page · Play phone"},
                                           LineCase{0, "play-phone", "0 pages · Play phone"},
                                           LineCase{5, "play-phone", "5 pages · Play phone"},
                                           LineCase{2, "unknown-size", "2 pages · 6.9\""}));

TEST_F(HomeTest, ATileWithoutPagesShowsTheEmptyBox)
{
    test::applyTheme();
    auto *tile = new ProjectTile(projectWith(0, QStringLiteral("iphone-6-9")), m_state->bank());
    tile->setFixedSize(180, 300);
    test::Host host(tile);

    // Grabbing makes the tile paint itself. The count of 0 read afterwards therefore means that
    // painting ran and left the preview alone, not that nothing was painted yet.
    const QImage picture = test::grabImage(tile);

    EXPECT_TRUE(tile->pageRect().isEmpty());
    EXPECT_EQ(tile->preview().paintCount(), 0);
    EXPECT_COLOR_NEAR(picture.pixelColor(tile->thumbnailRect().center().toPoint()), VT::well);
    // The accessible name joins the project's name and its page line with a comma.
    EXPECT_EQ(tile->accessibleName(), QStringLiteral("Sample, 0 pages · 6.9\""));
}

TEST_F(HomeTest, ALongNameIsCutInTheMiddleAlikeOnEveryTileAndShownWholeOnHover)
{
    test::applyTheme();
    // The two names differ in their last word alone. Cut at the end they would look the same on
    // both tiles, so the cut has to leave the ending in place.
    const QString name = QStringLiteral("The Extraordinarily Long Name Of A Very Patient Project");
    Project original = projectWith(1, QStringLiteral("iphone-6-9"));
    original.name = name;
    Project copy = original;
    copy.name = name + QStringLiteral(" copy");
    auto *row = new QWidget;
    auto *first = new ProjectTile(original, m_state->bank(), row);
    auto *second = new ProjectTile(copy, m_state->bank(), row);
    for (ProjectTile *tile : {first, second})
        tile->setFixedSize(180, 300);
    // The first tile is 180 wide, so x = 200 leaves a gap of 20, and the row's 380 is just enough
    // for both.
    second->move(200, 0);
    row->setFixedSize(380, 300);
    test::Host host(row);

    const QString shownOriginal = first->shownName();
    const QString shownCopy = second->shownName();

    const QChar ellipsis(0x2026);
    EXPECT_TRUE(shownCopy.contains(ellipsis));
    EXPECT_TRUE(shownCopy.endsWith(QStringLiteral(" copy"))) << shownCopy.toStdString();
    EXPECT_NE(shownCopy, shownOriginal);
    // Wherever the cut falls, no space may be left on either side of the ellipsis.
    for (const QString &shown : {shownOriginal, shownCopy}) {
        EXPECT_FALSE(shown.contains(QStringLiteral(" ") + ellipsis)) << shown.toStdString();
        EXPECT_FALSE(shown.contains(ellipsis + QStringLiteral(" "))) << shown.toStdString();
    }
    EXPECT_EQ(first->toolTip(), name);
    EXPECT_EQ(second->toolTip(), copy.name);
}

TEST_F(HomeTest, AShortNameIsShownWhole)
{
    test::applyTheme();
    auto *tile = new ProjectTile(projectWith(1, QStringLiteral("iphone-6-9")), m_state->bank());
    tile->setFixedSize(180, 300);
    test::Host host(tile);

    EXPECT_EQ(tile->shownName(), QStringLiteral("Sample"));
}

TEST_F(HomeTest, ATileShowsItsFirstPageWithTheScreenshotThumbnail)
{
    // The returned project is a copy from before the import and knows nothing of the screenshot.
    const Project created =
        m_state->createProject(QStringLiteral("Finance"), ExportPresets::byId(QStringLiteral("iphone-6-9")));
    m_state->openProject(created);
    ASSERT_EQ(import({QStringLiteral("finance-dark.png")}), 1);
    // Read again after the import, so that the first scene has its shotId, and before
    // closeProject(), after which there is no current project to read.
    const Project project = *m_state->current();
    m_state->closeProject();
    showHome();
    ProjectTile *tile = m_home->tileFor(project.id);
    ASSERT_TRUE(tile);

    const QImage picture = test::grabImage(tile);
    const QRectF page = tile->pageRect();
    // The expected picture is rendered apart from the tile, from the same scene, thumbnail, canvas
    // and size, so the pixel checks compare the tile with the renderer itself.
    ScenePreview expected;
    const QImage thumb = m_state->bank().thumb(project.scenes.first().shotId);
    const QImage &drawn = expected.render(project.scenes.first(), &thumb, ExportPresets::canvasSize(project),
                                          tile->thumbnailRect().size().toSize());

    ASSERT_FALSE(thumb.isNull());
    // A page of 1290 x 2796 is narrower than the thumbnail area, so it fills the height and is
    // centred across the width. One pixel of slack allows for rounding.
    EXPECT_NEAR(page.height(), tile->thumbnailRect().height(), 1);
    EXPECT_NEAR(page.width() / page.height(), 1290.0 / 2796.0, 0.01);
    EXPECT_NEAR(page.center().x(), tile->thumbnailRect().center().x(), 1);
    // The points are fractions of the page, turned into whole pixels of the rendering: on one of
    // 100 x 216, (0.3, 0.6) becomes (30, 129). Adding the page's top left corner gives the same
    // spot in the tile's picture.
    for (const QPointF &at : {QPointF(0.5, 0.5), QPointF(0.5, 0.75), QPointF(0.3, 0.6)}) {
        const QPoint inPage(int(at.x() * drawn.width()), int(at.y() * drawn.height()));
        EXPECT_COLOR_NEAR(picture.pixelColor(page.topLeft().toPoint() + inPage), drawn.pixelColor(inPage));
    }
}

TEST_F(HomeTest, ClickingATileOpensItsProjectInTheEditor)
{
    const Project project =
        m_state->createProject(QStringLiteral("Opened"), ExportPresets::byId(QStringLiteral("iphone-6-9")));
    showHome();
    ProjectTile *tile = m_home->tileFor(project.id);
    ASSERT_TRUE(tile);

    // A short click must open the project straight away, so neither a menu sheet nor the home may
    // be on top afterwards.
    click(tile, tile->thumbnailRect().center().toPoint());
    settleMotion();

    ASSERT_TRUE(m_state->current());
    EXPECT_EQ(m_state->current()->id, project.id);
    EXPECT_TRUE(editor());
    EXPECT_FALSE(sheet());
}

// Under the editor the home does no work for each edit; back on top it
// shows every change made meanwhile.
TEST_F(HomeTest, AHomeUnderTheEditorTakesTheEditsWhenItShowsAgain)
{
    // Created first, so it starts below "Opened". The edits made in the editor lift it to the top,
    // which is why it is expected at tiles[0] in the end.
    const Project other =
        m_state->createProject(QStringLiteral("Other"), ExportPresets::byId(QStringLiteral("iphone-6-9")));
    const Project project =
        m_state->createProject(QStringLiteral("Opened"), ExportPresets::byId(QStringLiteral("iphone-6-9")));
    showHome();
    ProjectTile *tile = m_home->tileFor(other.id);
    click(tile, tile->thumbnailRect().center().toPoint());
    settleMotion();
    ASSERT_TRUE(editor());

    m_state->renameProject(QStringLiteral("Renamed"));
    m_state->addScene();
    // Taken while the editor covers the home and after the state already has the new name. The
    // tile must still say "Other", since the home catches up later.
    const QString underTheEditor = m_home->tileFor(other.id)->project().name;
    ASSERT_TRUE(test::finishes(m_state->flush()));
    m_state->closeProject();
    m_stack->pop();
    settleMotion();

    EXPECT_EQ(underTheEditor, QStringLiteral("Other"));
    const QList<ProjectTile *> tiles = m_home->findChild<ProjectGrid *>()->tiles();
    ASSERT_EQ(tiles.size(), 2);
    EXPECT_EQ(tiles[0]->project().id, other.id);
    EXPECT_EQ(tiles[0]->project().name, QStringLiteral("Renamed"));
    // One page from creating the project and one from addScene().
    EXPECT_EQ(tiles[0]->project().scenes.size(), 2);
    EXPECT_EQ(tiles[1]->project().id, project.id);
}

TEST_F(HomeTest, EnterOnAFocusedTileOpensItAndShiftF10ShowsItsDesktopMenu)
{
    const Project project =
        m_state->createProject(QStringLiteral("Keys"), ExportPresets::byId(QStringLiteral("iphone-6-9")));
    showHome();
    ProjectTile *tile = m_home->tileFor(project.id);
    ASSERT_TRUE(tile);
    tile->setFocus(Qt::TabFocusReason);

    // The menu key comes before Return because Return puts the editor over the home, and the tile
    // would be out of reach from then on.
    QTest::keyClick(tile, Qt::Key_F10, Qt::ShiftModifier);
    QMenu *menu = test::shownMenu();
    // These two are noted while the menu is up: it must be a QMenu, not the bottom sheet, and
    // showing it must not have opened the project.
    const bool menuShown = menu && !sheet();
    const bool openedByMenuKey = m_state->current().has_value();
    ASSERT_TRUE(menu);
    QTest::keyClick(menu, Qt::Key_Escape);
    settleMotion();
    // The open menu had the keyboard, so the tile is given the focus again instead of relying on
    // where closing the menu leaves it.
    tile->setFocus(Qt::TabFocusReason);
    QTest::keyClick(tile, Qt::Key_Return);
    settleMotion();

    EXPECT_TRUE(menuShown);
    EXPECT_FALSE(openedByMenuKey);
    ASSERT_TRUE(m_state->current());
    EXPECT_EQ(m_state->current()->id, project.id);
    EXPECT_TRUE(editor());
}

TEST_F(HomeTest, ALongPressShowsTheSheetAndARightClickTheDesktopMenuInsteadOfOpening)
{
    const Project project =
        m_state->createProject(QStringLiteral("Held"), ExportPresets::byId(QStringLiteral("iphone-6-9")));
    showHome();
    ProjectTile *tile = m_home->tileFor(project.id);
    ASSERT_TRUE(tile);
    const QPoint at = tile->thumbnailRect().center().toPoint();

    // The button is held 100 ms longer than the long-press time and let go at the same point. The
    // release that follows must not count as a click and open the project.
    QTest::mousePress(tile, Qt::LeftButton, Qt::NoModifier, at);
    test::pump(ProjectTile::kLongPressMs + 100);
    QTest::mouseRelease(tile, Qt::LeftButton, Qt::NoModifier, at);
    settleMotion();
    // Noted now because Escape closes this sheet before the checks. The cast gives null for
    // content of another type, so a sheet that is not the project menu fails too.
    const bool menuAfterLongPress = sheet() && qobject_cast<ProjectMenu *>(sheet()->content());
    QTest::keyClick(sheet(), Qt::Key_Escape);
    settleMotion();
    // Carries the same point twice, in the tile's coordinates and on the screen. The menu's top
    // left corner is later compared with the second.
    QContextMenuEvent menuEvent(QContextMenuEvent::Mouse, at, tile->mapToGlobal(at));
    QApplication::sendEvent(tile, &menuEvent);
    settleMotion();

    EXPECT_TRUE(menuAfterLongPress);
    // The right-click's menu is the desktop's, at the pointer.
    EXPECT_FALSE(sheet());
    QMenu *menu = test::shownMenu();
    ASSERT_TRUE(menu);
    EXPECT_EQ(menu->geometry().topLeft(), tile->mapToGlobal(at));
    menu->close();
    EXPECT_FALSE(m_state->current());
    EXPECT_EQ(m_stack->depth(), 1);
}

TEST_F(HomeTest, DeleteInTheMenuRemovesTheProjectAtOnce)
{
    const Project gone =
        m_state->createProject(QStringLiteral("Gone"), ExportPresets::byId(QStringLiteral("iphone-6-9")));
    const Project stays =
        m_state->createProject(QStringLiteral("Stays"), ExportPresets::byId(QStringLiteral("iphone-6-9")));
    showHome();
    ProjectMenu *menu = openMenu(gone.id);
    ASSERT_TRUE(menu);
    // Read before the click, as the menu goes away with its sheet.
    const QColor deleteColor = menu->deleteRow()->color();

    click(menu->deleteRow());
    // Copied with no settling after the click: the project must be gone from the state at once,
    // not when the sheet has finished sliding out.
    const QList<Project> right = m_state->projects();
    settleMotion();

    ASSERT_EQ(right.size(), 1);
    EXPECT_EQ(right[0].id, stays.id);
    EXPECT_EQ(deleteColor, VT::danger);
    EXPECT_FALSE(m_home->tileFor(gone.id));
    EXPECT_EQ(m_home->grid()->tiles().size(), 1);
    EXPECT_FALSE(sheet());
    EXPECT_EQ(m_stack->depth(), 1);
}

// The tile's desktop menu over two projects, "Menu" under "Newer".
class TileMenuTest : public HomeTest {
protected:
    // Leaves the state closed, with "Menu" holding two screenshots and "Newer" above it. The
    // checks are EXPECT because GoogleTest's ASSERT macros return from the function and cannot be
    // used in a constructor.
    TileMenuTest()
    {
        openNewProject(2, QStringLiteral("Menu"));
        EXPECT_EQ(import({QStringLiteral("finance-dark.png"), QStringLiteral("mail-light.png")}), 2);
        // Copied while the project is open, after the import, so it holds the screenshots and can
        // be compared with what an undo brings back.
        m_project = *m_state->current();
        m_state->closeProject();
        m_state->createProject(QStringLiteral("Newer"), ExportPresets::byId(QStringLiteral("iphone-6-9")));
        // The ids are gathered now because the deletion tests still need them once the project is
        // gone. Each page must have a screenshot, since shotId is dereferenced unchecked; two
        // imports into two pages see to that.
        for (const Scene &scene : m_project.scenes)
            m_shots.append(*scene.shotId);
        // Each screenshot leaves one file in each of the two folders, so 2 screenshots make 4
        // files. They must all be on disk before a test begins, or a later count could be low
        // merely because writing had not ended.
        EXPECT_TRUE(QTest::qWaitFor([this] { return shotFiles() == 2 * m_shots.size(); }, test::kWaitMs));
    }

    // Right-clicks the project's tile and gives the menu's entries, "-" for
    // a separator.
    QStringList rightClickTile(const Project &project)
    {
        // A missing tile gives an empty list, which the caller's comparison reports, instead of a
        // null dereference. The menu is left open on return, so the caller can click an entry or
        // has to close it.
        ProjectTile *tile = m_home->tileFor(project.id);
        if (!tile)
            return {};
        test::rightClick(tile, tile->thumbnailRect().center().toPoint());
        QStringList entries;
        if (QMenu *menu = test::shownMenu()) {
            for (const QAction *action : menu->actions())
                entries.append(action->isSeparator() ? QStringLiteral("-") : action->text());
        }
        return entries;
    }

    // The stored screenshots and thumbnails of the project's pages.
    qsizetype shotFiles() const
    {
        qsizetype count = 0;
        // The file extension is left open, so "<id>.*" matches whatever format each folder uses.
        // Other projects' files are not counted, because the search goes by the ids in m_shots.
        for (const QString &shot : m_shots) {
            for (const QString &folder : {shotsFolder(), thumbsFolder()})
                count += QDir(folder).entryList({shot + QStringLiteral(".*")}, QDir::Files).size();
        }
        return count;
    }

    // Finds the message that counts as current. One on its way out is still a child of the window,
    // so it is passed over; otherwise a message just replaced could be returned. Gives null when
    // none is showing.
    SnackBar *shownMessage() const
    {
        for (SnackBar *message : m_window->findChildren<SnackBar *>(Qt::FindDirectChildrenOnly)) {
            if (!message->isLeaving())
                return message;
        }
        return nullptr;
    }

    // The project as it was before any test touched it. It is a copy, so later changes in the
    // state do not reach it.
    Project m_project;
    QStringList m_shots;
};

TEST_F(TileMenuTest, ARightClickOffersOpenRenameDuplicateAndDelete)
{
    showHome();

    const QStringList entries = rightClickTile(m_project);

    // The ellipsis in "Rename…" is the single character U+2026, not three dots, and clickMenuEntry
    // is given the same text.
    EXPECT_EQ(entries,
              (QStringList{QStringLiteral("Open"), QStringLiteral("Rename\u2026"),
                           QStringLiteral("Duplicate"), QStringLiteral("-"), QStringLiteral("Delete")}));
    EXPECT_FALSE(sheet());
    if (QMenu *menu = test::shownMenu())
        menu->close();
}

TEST_F(TileMenuTest, OpenOpensTheProjectInTheEditor)
{
    showHome();
    rightClickTile(m_project);

    ASSERT_TRUE(test::clickMenuEntry(QStringLiteral("Open")));
    settleMotion();

    ASSERT_TRUE(m_state->current());
    EXPECT_EQ(m_state->current()->id, m_project.id);
    EXPECT_TRUE(editor());
}

TEST_F(TileMenuTest, DuplicateAddsACopyAtTheTopWithoutOpeningIt)
{
    showHome();
    rightClickTile(m_project);

    ASSERT_TRUE(test::clickMenuEntry(QStringLiteral("Duplicate")));
    settleMotion();

    const QList<Project> projects = m_state->projects();
    ASSERT_EQ(projects.size(), 3);
    // The copy goes above "Newer", to index 0, although its original lies at the bottom.
    EXPECT_EQ(projects[0].name, QStringLiteral("Menu copy"));
    EXPECT_EQ(m_home->grid()->tiles().size(), 3);
    EXPECT_FALSE(m_state->current());
}

TEST_F(TileMenuTest, RenameAsksForTheNameAndRenamesTheClosedProject)
{
    showHome();
    rightClickTile(m_project);

    ASSERT_TRUE(test::clickMenuEntry(QStringLiteral("Rename\u2026")));
    auto *field = m_window->findChild<QLineEdit *>(QStringLiteral("projectName"));
    ASSERT_TRUE(field);
    EXPECT_EQ(field->text(), QStringLiteral("Menu"));
    ASSERT_TRUE(QTest::qWaitFor([field] { return field->hasFocus(); }, test::kWaitMs));
    // The field starts out with "Menu" and nothing here clears it. Ending up with "Budget" means
    // that typing replaced the old name, so it has to be selected when the field takes the focus.
    QTest::keyClicks(field, QStringLiteral("Budget"));
    QTest::keyClick(field, Qt::Key_Return);
    settleMotion();
    // stored() is compared below, so the pending save has to finish first.
    ASSERT_TRUE(test::finishes(m_state->flush()));

    // Renaming lifts the project above "Newer", so it is now the first one in the state and in the
    // saved list.
    EXPECT_EQ(m_state->projects().first().name, QStringLiteral("Budget"));
    EXPECT_EQ(m_home->tileFor(m_project.id)->project().name, QStringLiteral("Budget"));
    EXPECT_EQ(stored().first().name, QStringLiteral("Budget"));
    EXPECT_FALSE(m_state->current());
}

// However the project is deleted, the message offers it back; its undo
// brings it back where it was, with every screenshot file, and saves it.
class TileDeleteUndo : public TileMenuTest, public ::testing::WithParamInterface<bool> {};

// Runs once for the bottom sheet and once for the desktop menu, since both ways of deleting must
// end in the same message and the same undo.
TEST_P(TileDeleteUndo, BringsTheProjectBackInPlaceWithItsScreenshots)
{
    const bool fromSheet = GetParam();
    showHome();
    if (fromSheet) {
        ProjectMenu *menu = openMenu(m_project.id);
        ASSERT_TRUE(menu);
        click(menu->deleteRow());
    } else {
        rightClickTile(m_project);
        ASSERT_TRUE(test::clickMenuEntry(QStringLiteral("Delete")));
    }
    settleMotion();
    // Noted before the undo, which puts the tile back.
    const bool gone = !m_home->tileFor(m_project.id);
    SnackBar *message = shownMessage();
    ASSERT_TRUE(message);
    const QString text = message->text();
    // Long enough for a prune, had it started, to finish.
    QTest::qWait(600);
    // All 4 files must still be there while the undo is on offer, because the project could not be
    // restored in full without them.
    const qsizetype filesWhileOffered = shotFiles();

    message->trigger();
    settleMotion();
    ASSERT_TRUE(test::finishes(m_state->flush()));
    // Waits again, so that a prune wrongly left running after the undo would have removed files
    // before the count.
    QTest::qWait(600);

    EXPECT_TRUE(gone);
    EXPECT_EQ(text, QStringLiteral("\u201cMenu\u201d deleted"));
    EXPECT_EQ(filesWhileOffered, 2 * m_shots.size());
    EXPECT_EQ(shotFiles(), 2 * m_shots.size());
    const QList<Project> projects = m_state->projects();
    ASSERT_EQ(projects.size(), 2);
    // Index 1 is its old place under "Newer": unlike a rename, an undo does not lift the project.
    // The whole value is compared, so pages, texts and ids must all have come back.
    EXPECT_EQ(projects[1], m_project);
    EXPECT_TRUE(m_home->tileFor(m_project.id));
    // Checks the saved list as well as the one in memory, since the deletion may already have been
    // written when the undo came.
    const QList<Project> saved = stored();
    ASSERT_EQ(saved.size(), 2);
    EXPECT_EQ(saved[1].id, m_project.id);
    EXPECT_FALSE(m_state->bank().thumb(m_shots.first()).isNull());
}

// Names the runs "menu" and "sheet" in the test output instead of 0 and 1.
INSTANTIATE_TEST_SUITE_P(Ways, TileDeleteUndo, ::testing::Values(false, true),
                         [](const auto &info) { return std::string(info.param ? "sheet" : "menu"); });

// The offer ends when the message leaves, or when the next deletion's
// message replaces it: only then are the screenshots pruned.
class TileDeleteOfferEnds : public TileMenuTest, public ::testing::WithParamInterface<bool> {};

TEST_P(TileDeleteOfferEnds, PrunesTheDeletedProjectsScreenshots)
{
    // True deletes a second project while the first message is still up; false dismisses that
    // message with no further deletion.
    const bool replaced = GetParam();
    showHome();
    rightClickTile(m_project);
    ASSERT_TRUE(test::clickMenuEntry(QStringLiteral("Delete")));
    SnackBar *message = shownMessage();
    ASSERT_TRUE(message);

    if (replaced) {
        // With "Menu" deleted, "Newer" is the one project left, so this deletes it and the list
        // ends up empty. That is why the last check expects 0 here and 1 in the other case.
        rightClickTile(m_state->projects().first());
        ASSERT_TRUE(test::clickMenuEntry(QStringLiteral("Delete")));
    } else {
        message->dismiss();
    }
    // Counts the files of "Menu" alone, by the ids saved in the fixture, so "Newer" plays no part
    // in it.
    const bool pruned = QTest::qWaitFor([this] { return shotFiles() == 0; }, test::kWaitMs);

    EXPECT_TRUE(pruned);
    // Once the offer has ended the project cannot be brought back, in keeping with its files being
    // gone.
    EXPECT_FALSE(m_state->restoreDeleted(m_project.id));
    EXPECT_EQ(m_state->projects().size(), replaced ? 0 : 1);
}

INSTANTIATE_TEST_SUITE_P(Ends, TileDeleteOfferEnds, ::testing::Values(false, true),
                         [](const auto &info) { return std::string(info.param ? "replaced" : "left"); });

TEST_F(HomeTest, DuplicateInTheMenuAddsACopyAtTheTop)
{
    // Made from a template set of five pages and a preset other than the one "Newer" uses, so the
    // checks show that the copy takes over both the pages and the size.
    const Project original =
        m_state->createProject(QStringLiteral("Original"), ExportPresets::byId(QStringLiteral("play-phone")),
                               templateSets().first());
    m_state->createProject(QStringLiteral("Newer"), ExportPresets::byId(QStringLiteral("iphone-6-9")));
    showHome();
    ProjectMenu *menu = openMenu(original.id);
    ASSERT_TRUE(menu);

    click(menu->duplicateRow());
    settleMotion();

    const QList<Project> projects = m_state->projects();
    ASSERT_EQ(projects.size(), 3);
    EXPECT_EQ(projects[0].name, QStringLiteral("Original copy"));
    EXPECT_EQ(projects[0].scenes.size(), 5);
    ASSERT_EQ(m_home->grid()->tiles().size(), 3);
    ProjectTile *first = m_home->grid()->tiles().first();
    EXPECT_EQ(first->project().id, projects[0].id);
    EXPECT_EQ(ProjectTile::pageLine(first->project()), QStringLiteral("5 pages · Play phone"));
    EXPECT_FALSE(sheet());
    EXPECT_FALSE(m_state->current());
}

// A double click lands its second click while the sheet slides away.
TEST_F(HomeTest, AMenuEntryActsOnceWhenClickedTwiceInARow)
{
    const Project original =
        m_state->createProject(QStringLiteral("Original"), ExportPresets::byId(QStringLiteral("play-phone")));
    showHome();
    ProjectMenu *menu = openMenu(original.id);
    ASSERT_TRUE(menu);

    click(menu->duplicateRow());
    // Nothing settles between the two clicks, so the row is still there to be hit. The count of 2,
    // the original and one copy, shows that the second click was ignored.
    click(menu->duplicateRow());
    settleMotion();

    EXPECT_EQ(m_state->projects().size(), 2);
    EXPECT_EQ(m_home->grid()->tiles().size(), 2);
    EXPECT_FALSE(sheet());
}

} // namespace
} // namespace vellumo
