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

#include <QApplication>
#include <QContextMenuEvent>
#include <QTest>

#include <gtest/gtest.h>

namespace vellumo {
namespace {

using test::HomeTest;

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

    const QImage picture = test::grabImage(tile);

    EXPECT_TRUE(tile->pageRect().isEmpty());
    EXPECT_EQ(tile->preview().paintCount(), 0);
    EXPECT_COLOR_NEAR(picture.pixelColor(tile->thumbnailRect().center().toPoint()), VT::well);
    EXPECT_EQ(tile->accessibleName(), QStringLiteral("Sample, 0 pages · 6.9\""));
}

TEST_F(HomeTest, ALongNameIsCutInTheMiddleAlikeOnEveryTileAndShownWholeOnHover)
{
    test::applyTheme();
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
    second->move(200, 0);
    row->setFixedSize(380, 300);
    test::Host host(row);

    const QString shownOriginal = first->shownName();
    const QString shownCopy = second->shownName();

    const QChar ellipsis(0x2026);
    EXPECT_TRUE(shownCopy.contains(ellipsis));
    EXPECT_TRUE(shownCopy.endsWith(QStringLiteral(" copy"))) << shownCopy.toStdString();
    EXPECT_NE(shownCopy, shownOriginal);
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
    const Project created =
        m_state->createProject(QStringLiteral("Finance"), ExportPresets::byId(QStringLiteral("iphone-6-9")));
    m_state->openProject(created);
    ASSERT_EQ(import({QStringLiteral("finance-dark.png")}), 1);
    const Project project = *m_state->current();
    m_state->closeProject();
    showHome();
    ProjectTile *tile = m_home->tileFor(project.id);
    ASSERT_TRUE(tile);

    const QImage picture = test::grabImage(tile);
    const QRectF page = tile->pageRect();
    ScenePreview expected;
    const QImage thumb = m_state->bank().thumb(project.scenes.first().shotId);
    const QImage &drawn = expected.render(project.scenes.first(), &thumb, ExportPresets::canvasSize(project),
                                          tile->thumbnailRect().size().toSize());

    ASSERT_FALSE(thumb.isNull());
    EXPECT_NEAR(page.height(), tile->thumbnailRect().height(), 1);
    EXPECT_NEAR(page.width() / page.height(), 1290.0 / 2796.0, 0.01);
    EXPECT_NEAR(page.center().x(), tile->thumbnailRect().center().x(), 1);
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
    EXPECT_EQ(tiles[0]->project().scenes.size(), 2);
    EXPECT_EQ(tiles[1]->project().id, project.id);
}

TEST_F(HomeTest, EnterOnAFocusedTileOpensItAndTheMenuKeyShowsItsMenu)
{
    const Project project =
        m_state->createProject(QStringLiteral("Keys"), ExportPresets::byId(QStringLiteral("iphone-6-9")));
    showHome();
    ProjectTile *tile = m_home->tileFor(project.id);
    ASSERT_TRUE(tile);
    tile->setFocus(Qt::TabFocusReason);

    QTest::keyClick(tile, Qt::Key_F10, Qt::ShiftModifier);
    settleMotion();
    const bool menuShown = sheet() && qobject_cast<ProjectMenu *>(sheet()->content());
    const bool openedByMenuKey = m_state->current().has_value();
    QTest::keyClick(sheet(), Qt::Key_Escape);
    settleMotion();
    tile->setFocus(Qt::TabFocusReason);
    QTest::keyClick(tile, Qt::Key_Return);
    settleMotion();

    EXPECT_TRUE(menuShown);
    EXPECT_FALSE(openedByMenuKey);
    ASSERT_TRUE(m_state->current());
    EXPECT_EQ(m_state->current()->id, project.id);
    EXPECT_TRUE(editor());
}

TEST_F(HomeTest, ALongPressOrARightClickShowsTheMenuInsteadOfOpening)
{
    const Project project =
        m_state->createProject(QStringLiteral("Held"), ExportPresets::byId(QStringLiteral("iphone-6-9")));
    showHome();
    ProjectTile *tile = m_home->tileFor(project.id);
    ASSERT_TRUE(tile);
    const QPoint at = tile->thumbnailRect().center().toPoint();

    QTest::mousePress(tile, Qt::LeftButton, Qt::NoModifier, at);
    test::pump(ProjectTile::kLongPressMs + 100);
    QTest::mouseRelease(tile, Qt::LeftButton, Qt::NoModifier, at);
    settleMotion();
    const bool menuAfterLongPress = sheet() && qobject_cast<ProjectMenu *>(sheet()->content());
    QTest::keyClick(sheet(), Qt::Key_Escape);
    settleMotion();
    QContextMenuEvent menuEvent(QContextMenuEvent::Mouse, at, tile->mapToGlobal(at));
    QApplication::sendEvent(tile, &menuEvent);
    settleMotion();

    EXPECT_TRUE(menuAfterLongPress);
    EXPECT_TRUE(sheet() && qobject_cast<ProjectMenu *>(sheet()->content()));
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
    const QColor deleteColor = menu->deleteRow()->color();

    click(menu->deleteRow());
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

TEST_F(HomeTest, DuplicateInTheMenuAddsACopyAtTheTop)
{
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
    click(menu->duplicateRow());
    settleMotion();

    EXPECT_EQ(m_state->projects().size(), 2);
    EXPECT_EQ(m_home->grid()->tiles().size(), 2);
    EXPECT_FALSE(sheet());
}

} // namespace
} // namespace vellumo
