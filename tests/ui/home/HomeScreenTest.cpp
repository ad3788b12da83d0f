/*
 * Checks what the home screen shows while loading, without projects and with them, and how it
 * answers the keyboard. Most tests use the HomeTest fixture: they create projects in the state,
 * call showHome() and then read the geometry, the visible parts or the open sheet. The loading
 * test builds its own state, because it has to look before the projects are loaded. The column
 * tests call ProjectGrid's static functions and need no window.
 */
#include "HomeTestSupport.h"

#include "data/ExportPresets.h"
#include "render/Typography.h"
#include "services/ShotBank.h"
#include "state/AppState.h"
#include "ui/design/BrandText.h"
#include "ui/design/DesignTestSupport.h"
#include "ui/design/ProgressSpinner.h"
#include "ui/design/VT.h"
#include "ui/design/VellumoLockup.h"
#include "ui/design/VellumoMark.h"
#include "ui/design/VellumoTheme.h"
#include "ui/home/EmptyState.h"
#include "ui/home/HomeScreen.h"
#include "ui/home/NewProjectButton.h"
#include "ui/home/NewProjectSheet.h"
#include "ui/home/ProjectGrid.h"
#include "ui/home/ProjectMenu.h"
#include "ui/home/ProjectTile.h"
#include "ui/shell/BottomSheet.h"
#include "ui/shell/NavigationStack.h"
#include "ui/splash/SplashScreen.h"

#include <QApplication>
#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>

#include <QAbstractScrollArea>

#include <QTest>

#include <gtest/gtest.h>

namespace vellumo {
namespace {

using test::HomeTest;

TEST(HomeScreenLoading, ShowsOnlyASpinnerUntilTheProjectsAreLoaded)
{
    test::applyTheme();
    QTemporaryDir home;
    // The order of these locals matters: they are destroyed in reverse, so the screen goes first,
    // then the state it refers to, then the bank, picker and folders the state was built with.
    FixedFolders folders(home.path());
    test::FakePicker picker;
    ShotBank bank(folders);
    AppState state(bank, folders, picker);
    HomeScreen screen(state, test::openEditor);
    screen.resize(1152, 693);
    screen.show();

    // These values are read before init() is called and kept, since the same widgets change once
    // loading is done.
    const bool spinnerWhileLoading = screen.spinner()->isVisible() && screen.spinner()->isSpinning();
    const bool buttonWhileLoading = screen.newProjectButton()->isVisible();
    const bool listWhileLoading = screen.scrollArea()->isVisible();
    // Waits for the returned future, so the checks below see the loaded screen.
    ASSERT_TRUE(test::finishes(state.init()));

    EXPECT_TRUE(spinnerWhileLoading);
    EXPECT_FALSE(buttonWhileLoading);
    EXPECT_FALSE(listWhileLoading);
    EXPECT_FALSE(screen.spinner()->isVisible());
    EXPECT_FALSE(screen.spinner()->isSpinning());
    EXPECT_TRUE(screen.newProjectButton()->isVisible());
    EXPECT_TRUE(screen.scrollArea()->isVisible());
}

TEST_F(HomeTest, WithoutProjectsShowsTheHeaderTheEmptyStateAndTheButton)
{
    showHome();

    EXPECT_TRUE(m_home->lockup()->isVisible());
    EXPECT_EQ(m_home->tagline()->text(), QStringLiteral("Screenshots into store-ready marketing shots."));
    EXPECT_EQ(SharedElement::tag(m_home->lockup()->mark()), QStringLiteral("vellumo-mark"));
    EXPECT_EQ(SharedElement::tag(m_home->lockup()->word()), QStringLiteral("vellumo-word"));
    EXPECT_EQ(SharedElement::tag(m_home->tagline()), QStringLiteral("vellumo-tagline"));
    EXPECT_EQ(m_home->tagline()->color(), VT::textSecondary);
    ASSERT_TRUE(m_home->emptyState()->isVisible());
    EXPECT_FALSE(m_home->grid()->isVisible());
    EXPECT_EQ(EmptyState::titleText(), QStringLiteral("Start your first project"));
    EXPECT_EQ(EmptyState::messageText(),
              QStringLiteral(
                  "Drop in your screenshots, pick a frame, and export every App Store size in one pass."));
    EXPECT_TRUE(m_home->newProjectButton()->isVisible());
    EXPECT_EQ(m_home->newProjectButton()->text(), QStringLiteral("New project"));
    EXPECT_FALSE(m_home->spinner()->isVisible());
}

TEST_F(HomeTest, AHomeHandedOverFromTheSplashShowsNoScrollBarWhenAllFits)
{
    // A plain widget takes the splash's place; only the route used to leave it matters here.
    auto *splash = new QWidget;
    showHome();
    m_stack->replace(splash, Route::standard());
    m_stack->finishAnimation();
    // The test follows this new screen. The one behind m_home was replaced above and must not be
    // used any more.
    auto *home = new HomeScreen(*m_state, test::openEditor);

    m_stack->replace(home, SplashScreen::homeRoute());
    // isVisibleTo asks whether the bar would show if the screen did, so the answer does not depend
    // on the screen itself being visible during the change.
    const bool barDuringChange = home->scrollArea()->verticalScrollBar()->isVisibleTo(home);
    // The bar is checked at three moments: at the start of the change, 100 ms into it and after
    // its end. A bar that only flashes up would be missed by the last check alone.
    test::pump(100);
    const bool barSoonAfter = home->scrollArea()->verticalScrollBar()->isVisibleTo(home);
    m_stack->finishAnimation();
    test::pump(20);

    EXPECT_FALSE(barDuringChange);
    EXPECT_FALSE(barSoonAfter);
    EXPECT_FALSE(home->scrollArea()->verticalScrollBar()->isVisibleTo(home));
}

TEST_F(HomeTest, TheEmptyStateSitsAboveTheMiddleOfTheSpaceBelowTheHeader)
{
    showHome();
    EmptyState *empty = m_home->emptyState();

    const QRectF badge = empty->badgeRect();
    const QRectF message = empty->messageRect();
    const double spaceAbove = badge.top();
    const double spaceBelow = empty->height() - message.bottom();

    EXPECT_EQ(badge.size(), QSizeF(96, 96));
    EXPECT_DOUBLE_EQ(badge.center().x(), empty->width() / 2.0);
    // The block from badge to message is centred in the height that remains after the bottom
    // margin. For example, a height of 500, a block of 200 and a margin of 100 would leave 100
    // above and 200 below, and the difference is the margin. The tolerance of 2 allows for
    // rounding.
    EXPECT_NEAR(spaceBelow - spaceAbove, EmptyState::kBottomMargin, 2);
    EXPECT_DOUBLE_EQ(empty->titleRect().top(), badge.bottom() + 24);
    EXPECT_DOUBLE_EQ(message.top(), empty->titleRect().bottom() + 8);
    const QImage picture = test::grabImage(empty);
    // Samples the badge 30 across and 4 down, near its top edge but away from the corner.
    EXPECT_COLOR_NEAR(picture.pixelColor(badge.topLeft().toPoint() + QPoint(30, 4)), VT::raised);
}

TEST_F(HomeTest, TheButtonFloatsTwentyFourFromTheBottomRight)
{
    showHome();
    NewProjectButton *button = m_home->newProjectButton();

    // The gap is measured from the painted pill, not from the widget's edges. Its rectangle is in
    // the button's units, so it is moved by the button's position before it is compared with the
    // screen.
    const QRectF pill = button->pillRect().translated(button->pos());

    // In the default window of 1152 x 693 the pill ends at 1128 across and 669 down.
    EXPECT_DOUBLE_EQ(pill.right(), m_home->width() - 24.0);
    EXPECT_DOUBLE_EQ(pill.bottom(), m_home->height() - 24.0);
    const QImage picture = test::grabImage(m_home);
    EXPECT_COLOR_NEAR(picture.pixelColor(QPoint(int(pill.left()) + 12, int(pill.center().y()))), VT::accent);
}

// Under reduced motion the splash hands over before "Inter" is ready, so the
// header is first laid out in the platform's family.
TEST_F(HomeTest, HeaderTakesItsNewSizeWhenTheInterfaceFaceArrives)
{
    const QString inter = QStringLiteral("Inter");
    // A font stays loaded for the whole process, so an earlier test can make this one impossible
    // to run.
    if (isCaptionFontReady(inter))
        GTEST_SKIP() << "Inter was loaded before this test";
    showHome();
    const QSize wordBefore = m_home->lockup()->word()->size();

    QFuture<bool> loading = preloadCaptionFont(inter);
    ASSERT_TRUE(test::finishes(loading) && loading.result());
    // Applying the theme again after the font has loaded is what makes the header measure its text
    // anew.
    VellumoTheme::build().apply(*qApp);
    test::pump(50);

    ASSERT_NE(m_home->lockup()->sizeHint(), QSize());
    // If the word kept its old size, the checks below could pass without any new layout, so the
    // change itself is checked too.
    EXPECT_NE(m_home->lockup()->word()->size(), wordBefore);
    EXPECT_EQ(m_home->lockup()->size(), m_home->lockup()->sizeHint());
    EXPECT_EQ(m_home->lockup()->word()->size(), m_home->lockup()->word()->sizeHint());
    EXPECT_EQ(m_home->tagline()->size(), m_home->tagline()->sizeHint());
    // QRect::bottom() is the last row inside the rectangle, hence the 1 before the gap is added.
    EXPECT_EQ(m_home->tagline()->y(), m_home->lockup()->geometry().bottom() + 1 + HomeScreen::kTaglineGap);
}

// The width of the whole grid, side margins included, and the number of columns expected for it.
struct GridCase {
    int width;
    int columns;
};

class GridColumns : public ::testing::TestWithParam<GridCase> {};

TEST_P(GridColumns, CardsStayAtMostTwoHundredWide)
{
    const GridCase c = GetParam();

    const int columns = ProjectGrid::columnsFor(c.width);
    const double card = ProjectGrid::cardWidthFor(c.width);

    EXPECT_EQ(columns, c.columns);
    EXPECT_LE(card, 200.0);
    // Cards, gaps of 16 and two side margins of 20 must fill the width exactly. At 1152, six
    // columns leave 1152 - 40 - 80 = 1032, or 172 a card; five would leave 1048, or 209.6, which
    // is over the limit of 200.
    EXPECT_DOUBLE_EQ(columns * card + (columns - 1) * 16 + 40, double(c.width));
}

// 240 and 241 sit on either side of a step: 240 - 40 gives one card of exactly 200, while 241
// would give 201 and so needs two columns of 92.5.
INSTANTIATE_TEST_SUITE_P(HomeGrid, GridColumns,
                         ::testing::Values(GridCase{1152, 6}, GridCase{1440, 7}, GridCase{640, 3},
                                           GridCase{240, 1}, GridCase{241, 2}, GridCase{200, 1}));

TEST_F(HomeTest, TilesFollowTheListOrderInRowsWithTheirGaps)
{
    for (int i = 0; i < 8; ++i)
        m_state->createProject(QStringLiteral("Project %1").arg(i),
                               ExportPresets::byId(QStringLiteral("iphone-6-9")));
    showHome();
    const QList<Project> projects = m_state->projects();
    const QList<ProjectTile *> &tiles = m_home->grid()->tiles();

    ASSERT_EQ(tiles.size(), projects.size());
    for (qsizetype i = 0; i < tiles.size(); ++i)
        EXPECT_EQ(tiles[i]->project().id, projects[i].id);
    const QRect first = tiles[0]->geometry();
    const QRect second = tiles[1]->geometry();
    // Six columns are used from a grid width of 1105 up to 1320, so tile 6 starts the second row
    // here, even if a scroll bar takes some of the 1152.
    const QRect below = tiles[6]->geometry();
    EXPECT_EQ(first.left(), 20);
    // QRect::right() is the last column inside the tile, so 1 more is taken off to get the true
    // gap. Card widths can be fractions, which is why a difference of 1 is allowed.
    EXPECT_NEAR(second.left() - first.right() - 1, 16, 1);
    EXPECT_NEAR(below.top() - first.bottom() - 1, 20, 1);
    EXPECT_NEAR(double(first.width()) / first.height(), 0.6, 0.01);
    // The grid keeps 120 free below its last row.
    EXPECT_EQ(m_home->grid()->height(), below.bottom() + 1 + 120);
}

// Tab moves between the tiles, their menus and the button, never onto the
// scrolling area itself, where focus would show nothing.
TEST_F(HomeTest, TabVisitsOnlyControlsThatShowFocus)
{
    for (int i = 0; i < 2; ++i)
        m_state->createProject(QStringLiteral("Project %1").arg(i),
                               ExportPresets::byId(QStringLiteral("iphone-6-9")));
    showHome();
    m_home->newProjectButton()->setFocus();

    QStringList visited;
    // Two tiles, their two menu buttons and the new project button make five stops, so eight steps
    // go round more than once.
    for (int step = 0; step < 8; ++step) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        if (qobject_cast<QAbstractScrollArea *>(QApplication::focusWidget()))
            visited.append(QStringLiteral("scroll area"));
    }

    EXPECT_TRUE(visited.isEmpty());
}

TEST_F(HomeTest, KeepsTheTilesOfUnchangedProjectsAcrossNotifications)
{
    const Project kept =
        m_state->createProject(QStringLiteral("Kept"), ExportPresets::byId(QStringLiteral("iphone-6-9")));
    const Project other =
        m_state->createProject(QStringLiteral("Other"), ExportPresets::byId(QStringLiteral("iphone-6-9")));
    showHome();
    ProjectTile *tile = m_home->tileFor(kept.id);
    ASSERT_TRUE(tile);
    // The first paint must be over before the count is taken, or it would look like a repaint
    // later.
    test::pump(20);
    const int paints = tile->preview().paintCount();

    m_state->deleteProject(other);
    // Sends the bank's signal with no shot changed, as a notification that gives the kept tile no
    // reason to repaint.
    Q_EMIT m_state->bank().changed();
    test::pump(20);

    // The same pointer shows that the tile was kept, not replaced by an equal one.
    EXPECT_EQ(m_home->tileFor(kept.id), tile);
    EXPECT_EQ(m_home->grid()->tiles().size(), 1);
    EXPECT_EQ(tile->preview().paintCount(), paints);
}

TEST_F(HomeTest, CtrlNOpensTheNewProjectSheetAndTheButtonSaysSo)
{
    showHome();

    // The key goes to the widget with focus, which exists only while the window is active;
    // showHome() sees to that.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_N, Qt::ControlModifier);
    settleMotion();

    EXPECT_EQ(m_home->newProjectButton()->toolTip(), QStringLiteral("New project (Ctrl+N)"));
    ASSERT_TRUE(sheet());
    EXPECT_TRUE(qobject_cast<NewProjectSheet *>(sheet()->content()));
}

TEST_F(HomeTest, CtrlNWaitsWhileAProjectMenuIsOpen)
{
    const Project project =
        m_state->createProject(QStringLiteral("Menu"), ExportPresets::byId(QStringLiteral("iphone-6-9")));
    showHome();
    ProjectMenu *menu = openMenu(project.id);
    ASSERT_TRUE(menu);

    QTest::keyClick(QApplication::focusWidget(), Qt::Key_N, Qt::ControlModifier);
    settleMotion();

    ASSERT_TRUE(sheet());
    // The sheet must still hold the very menu opened above, not just some menu.
    EXPECT_EQ(sheet()->content(), menu);
    // Searches the whole window, so a new project sheet waiting behind the menu would be found as
    // well.
    EXPECT_EQ(m_window->findChildren<NewProjectSheet *>().size(), 0);
}

} // namespace
} // namespace vellumo
