// The pointer goes through the window, as a user's does: a pressed thumbnail
// keeps the moves and the release that follow, wherever they land.
#define QTEST_QPA_MOUSE_HANDLING

#include "state/StateTestSupport.h"

#include "services/ShotBank.h"
#include "support/TestSupport.h"
#include "ui/design/DesignTestSupport.h"
#include "ui/design/ListRow.h"
#include "ui/design/Shortcuts.h"
#include "ui/editor/AddPageButton.h"
#include "ui/editor/PageMenu.h"
#include "ui/editor/PageStrip.h"
#include "ui/editor/PageThumb.h"
#include "ui/parts/DropHighlight.h"
#include "ui/parts/FileDrop.h"
#include "ui/parts/FileDropTestSupport.h"
#include "ui/shell/BottomSheet.h"
#include "ui/shell/SnackBar.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QMenu>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <memory>

namespace vellumo {
namespace {

// Long enough for a sheet to slide in or out.
constexpr int kMotionMs = 700;

// A window of the strip alone over a real, loaded state with a project open.
class PageStripTest : public test::StateTest {
protected:
    // The theme is applied before a test builds its strip, so the widgets are created and measured
    // under it.
    PageStripTest() { test::applyTheme(); }

    // The window has to go while the base class still holds the state, because the strip was built
    // on a reference to it. The pump comes after the reset, so events left behind by the closed
    // widgets run before the state is destroyed.
    ~PageStripTest() override
    {
        m_window.reset();
        test::pump(0);
    }

    // Every test calls this first, since m_strip is null until then. The stretch takes the spare
    // height and keeps the strip at the bottom of the 400 pixel window. A failed ASSERT here
    // returns from this helper alone, not from the test that called it.
    void showStrip(int pages, int width = 600)
    {
        // The project is opened before the strip is built, so the strip finds its pages already in
        // place.
        openNewProject(pages);
        m_window = std::make_unique<QWidget>();
        auto *column = new QVBoxLayout(m_window.get());
        column->setContentsMargins(0, 0, 0, 0);
        column->addStretch();
        m_strip = new PageStrip(*m_state);
        // Adding the strip to the window's layout makes it a child of the window, which deletes
        // it.
        column->addWidget(m_strip);
        m_window->resize(width, 400);
        ASSERT_TRUE(test::showActive(m_window.get()));
        test::pump(20);
    }

    // The ids come from the state and not from the strip, so a test can hold one against the
    // other. A project must be open, as the current one is dereferenced unchecked.
    QStringList pageIds() const
    {
        QStringList ids;
        for (const Scene &scene : m_state->current()->scenes)
            ids.append(scene.id);
        return ids;
    }

    // Can be null in a long project, where a page far from the view has no thumbnail; a test that
    // looks up such a page checks the result first.
    PageThumb *thumb(int index) const { return m_strip->thumbAt(index); }

    // A move and a release of the press that began on `held`, at `inStrip`
    // in the strip's coordinates: the window system gives every event of a
    // press to the widget it began on, wherever the pointer goes.
    void moveHeld(QWidget *held, QPoint inStrip) const
    {
        // The point is mapped through global coordinates anew for each event, because the held
        // thumbnail may itself have moved since the last one.
        QTest::mouseMove(held, held->mapFromGlobal(m_strip->mapToGlobal(inStrip)));
    }
    void releaseHeld(QWidget *held, QPoint inStrip) const
    {
        QTest::mouseRelease(held, Qt::LeftButton, Qt::NoModifier,
                            held->mapFromGlobal(m_strip->mapToGlobal(inStrip)));
    }

    // The centre of the thumbnail at `index`, in the strip's coordinates.
    QPoint centreOf(int index) const
    {
        // The result holds for the present scroll position and layout. Callers that start a drag
        // take it before the press.
        PageThumb *item = thumb(index);
        return item->mapTo(m_strip, item->rect().center());
    }

    // Presses the thumbnail at `from`, picks it up with a short move to the
    // right, carries it to `distance` from where it was in steps and lets go.
    void drag(int from, int distance)
    {
        const QPoint start = centreOf(from);
        // The widget is looked up once and kept: the later events belong to the widget that was
        // pressed, whatever page an index names by then.
        PageThumb *held = thumb(from);
        QTest::mousePress(held, Qt::LeftButton, Qt::NoModifier, held->rect().center());
        // Half a thumbnail's width is far enough to turn the press into a carry. It also makes a
        // drag with distance 0 a real one: the page leaves its place and comes back to it.
        moveHeld(held, start + QPoint(PageThumb::kWidth / 2, 0));
        constexpr int kSteps = 8;
        // Multiplying before dividing makes the last step land exactly on the distance. For 100
        // pixels the offsets are 12, 25, 37, 50, 62, 75, 87 and 100.
        for (int step = 1; step <= kSteps; ++step)
            moveHeld(held, start + QPoint(distance * step / kSteps, 0));
        releaseHeld(held, start + QPoint(distance, 0));
        test::pump(20);
    }

    static void rightClick(QWidget *widget) { test::rightClick(widget, widget->rect().center()); }

    // Null when no sheet is open, and also when the sheet shows something other than a page menu,
    // so one check in a test covers both.
    PageMenu *openedMenu() const
    {
        BottomSheet *sheet = m_strip->menuSheet();
        return sheet ? qobject_cast<PageMenu *>(sheet->content()) : nullptr;
    }

    // The wait runs the event loop, which lets the long press be noticed while the button is still
    // down. The extra 100 ms keeps the release clear of the limit.
    static void longPress(QWidget *item)
    {
        QTest::mousePress(item, Qt::LeftButton, Qt::NoModifier, item->rect().center());
        QTest::qWait(PageThumb::kLongPressMs + 100);
        QTest::mouseRelease(item, Qt::LeftButton, Qt::NoModifier, item->rect().center());
    }

    // Looks at the window's own children and passes over a message that is already on its way out,
    // so an old message isn't taken for the current one. Null when there is none.
    SnackBar *shownMessage() const
    {
        for (SnackBar *message : m_window->findChildren<SnackBar *>(Qt::FindDirectChildrenOnly)) {
            if (!message->isLeaving())
                return message;
        }
        return nullptr;
    }

    // Finds the button by its text, so a changed label means that nothing is clicked.
    static void clickUndo(SnackBar *message)
    {
        for (QAbstractButton *button : message->findChildren<QAbstractButton *>()) {
            if (button->text() == QStringLiteral("Undo"))
                QTest::mouseClick(button, Qt::LeftButton, Qt::NoModifier, button->rect().center());
        }
        test::pump(20);
    }

    // Owns the strip and everything in it; m_strip points into it and is not to be used after the
    // reset.
    std::unique_ptr<QWidget> m_window;
    PageStrip *m_strip = nullptr;
};

// The distance may reach beyond either end of the row. The order must name each old index once, as
// the test builds the expected ids from it.
struct DragCase {
    const char *name;
    int from;
    int distance;     // in items
    QList<int> order; // the old indices in their new order
};

class PageStripDrag : public PageStripTest, public ::testing::WithParamInterface<DragCase> {};

TEST_P(PageStripDrag, MovesThePageToWhereItIsLetGo)
{
    const DragCase &c = GetParam();
    showStrip(5);
    const QStringList before = pageIds();

    // One item is a thumbnail plus the gap after it, so -2 becomes two such widths to the left.
    drag(c.from, c.distance * (PageThumb::kWidth + PageStrip::kItemGap));

    // Each entry says which old page stands at that place: {0, 3, 1, 2, 4} puts page 3 second and
    // shifts pages 1 and 2 one to the right. The lists are compared as joined text, so a failure
    // shows both orders on one line each.
    QStringList expected;
    for (int index : c.order)
        expected.append(before[index]);
    EXPECT_EQ(pageIds().join(u' '), expected.join(u' '));
    // An undo step is expected exactly when the order changed, so a drag that ends where it began
    // must leave none.
    const bool moved = expected != before;
    EXPECT_EQ(m_state->canUndo(), moved);
    // The carried page ends selected; one brought back was never tapped.
    EXPECT_EQ(m_state->current()->scenes[m_state->sceneIndex()].id, moved ? before[c.from] : before[0]);
    // The thumbnails must follow the state's new order, not just the state itself.
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(thumb(i)->pageId(), pageIds()[i]);
}

// In a row of five, twelve items to the right lies well past index 4, and the page is expected to
// stop at the end just as with a distance of 4. The last argument turns each case's name into the
// test's name, so names must be unique and made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Drags, PageStripDrag,
                         ::testing::Values(DragCase{"firstToTheEnd", 0, 4, {1, 2, 3, 4, 0}},
                                           DragCase{"farPastTheEnd", 0, 12, {1, 2, 3, 4, 0}},
                                           DragCase{"backwards", 3, -2, {0, 3, 1, 2, 4}},
                                           // Carried away and brought back: no reorder, no undo step.
                                           DragCase{"letGoInPlace", 2, 0, {0, 1, 2, 3, 4}}),
                         [](const auto &info) { return std::string(info.param.name); });

TEST_F(PageStripTest, PickedUpPageIsDrawnLargerUntilLetGo)
{
    showStrip(3);
    const QPoint start = centreOf(1);

    QTest::mousePress(thumb(1), Qt::LeftButton, Qt::NoModifier, thumb(1)->rect().center());
    moveHeld(thumb(1), start + QPoint(20, 0));
    test::settle();
    // Read while the button is still down and after the growth has settled; after the release the
    // page is back at its normal scale.
    const double held = thumb(1)->scale();
    releaseHeld(thumb(1), start + QPoint(20, 0));
    test::settle();

    EXPECT_DOUBLE_EQ(held, 1.06);
    EXPECT_DOUBLE_EQ(thumb(1)->scale(), 1.0);
}

TEST_F(PageStripTest, TapSelectsThePage)
{
    showStrip(3);

    QTest::mouseClick(thumb(2), Qt::LeftButton, Qt::NoModifier, thumb(2)->rect().center());

    EXPECT_EQ(m_state->sceneIndex(), 2);
    EXPECT_TRUE(thumb(2)->isCurrent());
    EXPECT_FALSE(thumb(0)->isCurrent());
    // Selecting a page is not a change to the project, so it leaves nothing to undo.
    EXPECT_FALSE(m_state->canUndo());
}

// The parameter is the number of pages in the project.
class PageStripMenu : public PageStripTest, public ::testing::WithParamInterface<int> {};

// A long press keeps the menu sheet; the desktop menu is the right-click's.
TEST_P(PageStripMenu, ALongPressOpensTheSheetWithDeletePageOnlyWhenThereIsAnotherPage)
{
    const int pages = GetParam();
    showStrip(pages);
    // The last page is pressed. With two pages that is index 1 while index 0 is selected, so a
    // long press that also counted as a tap would show in the scene index below.
    PageThumb *item = thumb(pages - 1);

    longPress(item);
    test::pump(kMotionMs);

    PageMenu *menu = openedMenu();
    ASSERT_TRUE(menu);
    EXPECT_EQ(menu->duplicateRow()->title(), QStringLiteral("Duplicate page"));
    EXPECT_EQ(menu->deleteRow()->title(), QStringLiteral("Delete page"));
    EXPECT_TRUE(menu->duplicateRow()->isEnabled());
    EXPECT_EQ(menu->deleteRow()->isEnabled(), pages > 1);
    EXPECT_FALSE(test::shownMenu());
    // A long press that opened the menu is not also a tap.
    EXPECT_EQ(m_state->sceneIndex(), 0);
}

INSTANTIATE_TEST_SUITE_P(Pages, PageStripMenu, ::testing::Values(1, 2));

struct ChoiceCase {
    const char *name;
    bool deletes;
    int pagesAfter;
};

class PageStripMenuChoice : public PageStripTest, public ::testing::WithParamInterface<ChoiceCase> {};

TEST_P(PageStripMenuChoice, ActsOnThePageAtOnceAndCloses)
{
    const ChoiceCase &c = GetParam();
    showStrip(3);
    const QStringList before = pageIds();
    longPress(thumb(1));
    // The sheet must have finished sliding in before a row is clicked, so that the click meets the
    // row at its final place.
    test::pump(kMotionMs);
    PageMenu *menu = openedMenu();
    ASSERT_TRUE(menu);

    ListRow *row = c.deletes ? menu->deleteRow() : menu->duplicateRow();
    QTest::mouseClick(row, Qt::LeftButton, Qt::NoModifier, row->rect().center());
    // Gives the sheet time to slide out; the check that no menu sheet is left depends on it.
    test::pump(kMotionMs);

    EXPECT_EQ(pageIds().size(), c.pagesAfter);
    // Duplicating keeps the original page's id and adds another, while deleting removes it.
    EXPECT_EQ(pageIds().contains(before[1]), !c.deletes);
    EXPECT_EQ(m_strip->thumbs().size(), c.pagesAfter);
    EXPECT_FALSE(m_strip->menuSheet());
    SnackBar *message = shownMessage();
    // The message counts pages from one, so index 1 is \"Page 2\". A missing message reads as an
    // empty text, which is what duplicating expects.
    EXPECT_EQ(message ? message->text() : QString(),
              c.deletes ? QStringLiteral("Page 2 deleted") : QString());
}

INSTANTIATE_TEST_SUITE_P(Choices, PageStripMenuChoice,
                         ::testing::Values(ChoiceCase{"duplicate", false, 4}, ChoiceCase{"delete", true, 2}),
                         [](const auto &info) { return std::string(info.param.name); });

// Which of the desktop menu's entries the page allows.
struct ContextMenuCase {
    const char *name;
    int pages;
    int index;
    // Deleting needs a second page, moving left an index above 0, and moving right an index below
    // the last. The middle of three allows all of them, a page on its own none.
    bool canDelete;
    bool canMoveLeft;
    bool canMoveRight;
};

class PageStripContextMenu : public PageStripTest, public ::testing::WithParamInterface<ContextMenuCase> {};

TEST_P(PageStripContextMenu, ARightClickOpensTheDesktopMenuAtThePointerWithItsKeys)
{
    const ContextMenuCase &c = GetParam();
    showStrip(c.pages);
    PageThumb *item = thumb(c.index);
    // A point off the centre tells a menu opened at the pointer from one opened at the thumbnail's
    // centre, where the keyboard opens it.
    const QPoint at = item->rect().center() + QPoint(4, 6);

    test::rightClick(item, at);

    QMenu *menu = test::shownMenu();
    ASSERT_TRUE(menu);
    QStringList entries;
    // Separators become dashes, so one list comparison checks the entries, their order and their
    // grouping.
    for (const QAction *action : menu->actions())
        entries.append(action->isSeparator() ? QStringLiteral("-") : action->text());
    EXPECT_EQ(
        entries,
        (QStringList{QStringLiteral("Duplicate page"), QStringLiteral("Delete page"), QStringLiteral("-"),
                     QStringLiteral("Move page left"), QStringLiteral("Move page right"), QStringLiteral("-"),
                     QStringLiteral("Replace screenshot\u2026"), QStringLiteral("Export this page\u2026")}));
    EXPECT_TRUE(test::menuEntry(menu, QStringLiteral("Duplicate page"))->isEnabled());
    EXPECT_EQ(test::menuEntry(menu, QStringLiteral("Delete page"))->isEnabled(), c.canDelete);
    EXPECT_EQ(test::menuEntry(menu, QStringLiteral("Move page left"))->isEnabled(), c.canMoveLeft);
    EXPECT_EQ(test::menuEntry(menu, QStringLiteral("Move page right"))->isEnabled(), c.canMoveRight);
    // A command can have several key sequences, and the entry is expected to show the first.
    // Delete is compared with the plain key instead.
    EXPECT_EQ(test::menuEntry(menu, QStringLiteral("Duplicate page"))->shortcut(),
              Shortcuts::keys(Command::duplicatePage).first());
    EXPECT_EQ(test::menuEntry(menu, QStringLiteral("Delete page"))->shortcut(), QKeySequence(Qt::Key_Delete));
    EXPECT_EQ(test::menuEntry(menu, QStringLiteral("Move page right"))->shortcut(),
              Shortcuts::keys(Command::movePageRight).first());
    EXPECT_EQ(menu->geometry().topLeft(), item->mapToGlobal(at));
    EXPECT_FALSE(m_strip->menuSheet());
    menu->close();
}

INSTANTIATE_TEST_SUITE_P(Pages, PageStripContextMenu,
                         ::testing::Values(ContextMenuCase{"onlyPage", 1, 0, false, false, false},
                                           ContextMenuCase{"firstOfThree", 3, 0, true, false, true},
                                           ContextMenuCase{"middleOfThree", 3, 1, true, true, true},
                                           ContextMenuCase{"lastOfThree", 3, 2, true, true, false}),
                         [](const auto &info) { return std::string(info.param.name); });

// What each entry does to the pages [a, b, c] when chosen on b.
struct ContextChoiceCase {
    const char *name;
    const char *entry;
    // The page ids after, as indices of the ids before; -1 for a new page.
    QList<int> after;
};

class PageStripContextChoice : public PageStripTest,
                               public ::testing::WithParamInterface<ContextChoiceCase> {};

TEST_P(PageStripContextChoice, ActsOnTheRightClickedPage)
{
    const ContextChoiceCase &c = GetParam();
    showStrip(3);
    const QStringList before = pageIds();

    rightClick(thumb(1));
    ASSERT_TRUE(test::clickMenuEntry(QString::fromUtf8(c.entry)));

    // Maps each id to its old index. A copy has an id that was not there before, for which indexOf
    // gives -1, so duplicating b yields {0, 1, -1, 2}: the copy comes straight after its source.
    QList<int> after;
    for (const QString &id : pageIds())
        after.append(int(before.indexOf(id)));
    EXPECT_EQ(after, c.after);
    EXPECT_FALSE(test::shownMenu());
    EXPECT_EQ(m_strip->thumbs().size(), c.after.size());
}

// Moving b left turns [a, b, c] into [b, a, c], which is {1, 0, 2} in old indices.
INSTANTIATE_TEST_SUITE_P(Entries, PageStripContextChoice,
                         ::testing::Values(ContextChoiceCase{"duplicate", "Duplicate page", {0, 1, -1, 2}},
                                           ContextChoiceCase{"delete", "Delete page", {0, 2}},
                                           ContextChoiceCase{"moveLeft", "Move page left", {1, 0, 2}},
                                           ContextChoiceCase{"moveRight", "Move page right", {0, 2, 1}}),
                         [](const auto &info) { return std::string(info.param.name); });

TEST_F(PageStripTest, DeletingFromTheMenuOffersAnUndoThatBringsThePageBackAndSavesIt)
{
    showStrip(3);
    const QStringList before = pageIds();
    rightClick(thumb(1));
    ASSERT_TRUE(test::clickMenuEntry(QStringLiteral("Delete page")));
    SnackBar *message = shownMessage();
    ASSERT_TRUE(message);
    // The text and label are copied before the undo is clicked, as the message may be gone
    // afterwards.
    const QString text = message->text();
    const QString label = message->actionLabel();

    clickUndo(message);
    // The stored projects are read further down, so the pending save must have finished first.
    ASSERT_TRUE(test::finishes(m_state->flush()));

    EXPECT_EQ(text, QStringLiteral("Page 2 deleted"));
    EXPECT_EQ(label, QStringLiteral("Undo"));
    EXPECT_EQ(pageIds(), before);
    const QList<Project> saved = stored();
    // The sizes are asserted, not just expected, because the next lines index into these lists.
    ASSERT_EQ(saved.size(), 1);
    ASSERT_EQ(saved.first().scenes.size(), 3);
    EXPECT_EQ(saved.first().scenes[1].id, before[1]);
    EXPECT_EQ(m_strip->thumbs().size(), 3);
}

// After another change the message's undo would take back that change; it
// leaves the project as it is.
TEST_F(PageStripTest, TheMessagesUndoAfterAnotherChangeChangesNothing)
{
    showStrip(3);
    rightClick(thumb(1));
    ASSERT_TRUE(test::clickMenuEntry(QStringLiteral("Delete page")));
    SnackBar *message = shownMessage();
    ASSERT_TRUE(message);
    // This makes the rename the latest change, so a plain undo would now take back the name and
    // leave the page deleted.
    m_state->renameProject(QStringLiteral("Renamed after"));
    // Taken after the deletion, so it holds the two remaining ids; the late undo must not bring
    // the third back.
    const QStringList after = pageIds();

    clickUndo(message);

    EXPECT_EQ(pageIds(), after);
    EXPECT_EQ(m_state->current()->name, QStringLiteral("Renamed after"));
}

class PageStripMenuKey : public PageStripTest, public ::testing::WithParamInterface<QKeyCombination> {};

TEST_P(PageStripMenuKey, OpensTheMenuOfTheFocusedPageUnderIt)
{
    showStrip(3);
    // The key is meant for the page that has the focus. Page 0 is still the selected one, so the
    // menu must go by focus and not by selection.
    thumb(2)->setFocus(Qt::TabFocusReason);

    QTest::keyClick(thumb(2), GetParam().key(), GetParam().keyboardModifiers());

    QMenu *menu = test::shownMenu();
    ASSERT_TRUE(menu);
    // A key press has no pointer position, so the menu opens at the thumbnail's centre.
    EXPECT_EQ(menu->geometry().topLeft(), thumb(2)->mapToGlobal(thumb(2)->rect().center()));
    // Page 2 is the last of three and can't move right, which shows that the menu belongs to it
    // and not to the selected page.
    EXPECT_FALSE(test::menuEntry(menu, QStringLiteral("Move page right"))->isEnabled());
    menu->close();
}

INSTANTIATE_TEST_SUITE_P(Keys, PageStripMenuKey,
                         ::testing::Values(QKeyCombination(Qt::Key_Menu),
                                           QKeyCombination(Qt::ShiftModifier, Qt::Key_F10)));

TEST_F(PageStripTest, APageHeldPastTheEndOfTheRowScrollsItAndLandsOutOfTheFirstView)
{
    showStrip(14, 360);
    const QStringList before = pageIds();
    QScrollBar *bar = m_strip->scrollArea()->horizontalScrollBar();
    const QPoint start = centreOf(0);
    // Half a thumbnail's width past the view's right edge, at the height where the press began.
    const QPoint beyond(m_strip->scrollArea()->viewport()->width() + PageThumb::kWidth / 2, start.y());

    PageThumb *first = thumb(0);
    QTest::mousePress(first, Qt::LeftButton, Qt::NoModifier, first->rect().center());
    moveHeld(first, start + QPoint(PageThumb::kWidth / 2, 0));
    moveHeld(first, beyond);
    // No further moves are sent while this waits, so the row has to keep scrolling by itself under
    // a pointer that stands still.
    const bool scrolledToTheEnd = QTest::qWaitFor([&] { return bar->value() == bar->maximum(); }, 5000);
    QWidget *viewport = m_strip->scrollArea()->viewport();
    // Both places are measured before the release, while the page is still being carried and index
    // 0 still names it.
    const QRect carried(thumb(0)->mapTo(viewport, QPoint(0, 0)), thumb(0)->size());
    const QRect others(thumb(13)->mapTo(viewport, QPoint(0, 0)), thumb(13)->size());
    releaseHeld(first, beyond);
    test::pump(20);

    // Without room to scroll, value and maximum would both be 0 and the wait above would succeed
    // at once.
    ASSERT_GT(bar->maximum(), 0);
    EXPECT_TRUE(scrolledToTheEnd);
    // The page stays in sight, after every other page.
    EXPECT_TRUE(viewport->rect().contains(carried)) << carried.x() << " in " << viewport->width();
    EXPECT_GT(carried.x(), others.x());
    // The first page lands after the other thirteen, whose order is unchanged.
    QStringList expected = before.mid(1);
    expected.append(before[0]);
    EXPECT_EQ(pageIds().join(u' '), expected.join(u' '));
}

TEST_F(PageStripTest, APageHeldInsideTheRowLeavesItWhereItIs)
{
    showStrip(14, 360);
    QScrollBar *bar = m_strip->scrollArea()->horizontalScrollBar();
    const QPoint start = centreOf(1);

    QTest::mousePress(thumb(1), Qt::LeftButton, Qt::NoModifier, thumb(1)->rect().center());
    moveHeld(thumb(1), start + QPoint(PageThumb::kWidth / 2, 0));
    // Long enough for scrolling to show, had the held page set it off. The value is read before
    // the release, so it tells of the hold alone.
    QTest::qWait(300);
    const int held = bar->value();
    releaseHeld(thumb(1), start + QPoint(PageThumb::kWidth / 2, 0));
    test::pump(20);

    EXPECT_EQ(held, 0);
}

// Image files held near an end of the row scroll it, as a carried page does,
// so that they can be dropped between pages out of the first view.
TEST_F(PageStripTest, FilesHeldNearTheEndOfTheRowScrollItAndDropAfterTheLastPage)
{
    showStrip(14, 360);
    QScrollBar *bar = m_strip->scrollArea()->horizontalScrollBar();
    const auto drag = test::fileDrag({test::fixturePath(QStringLiteral("mail-light.png"))});
    // Four pixels inside the right end of the view, in the strip's coordinates, which is why the
    // scroll area's own offset is added.
    const int nearEnd = m_strip->scrollArea()->x() + m_strip->scrollArea()->viewport()->width() - 4;
    const QPoint held(nearEnd, m_strip->height() / 2);
    ASSERT_GT(bar->maximum(), 0);

    ASSERT_TRUE(test::dragOver(*m_strip, *drag, held));
    const bool scrolledToTheEnd = QTest::qWaitFor([&] { return bar->value() == bar->maximum(); }, 5000);

    EXPECT_TRUE(scrolledToTheEnd);
    // The pages have indices 0 to 13, so 14 is the place after the last one.
    EXPECT_EQ(m_strip->dropIndex(held), 14);
    // The mark is optional and is checked before it is read. It must stand where the drop would
    // insert, not merely under the pointer.
    ASSERT_TRUE(m_strip->fileDrop()->highlight()->markX().has_value());
    EXPECT_EQ(*m_strip->fileDrop()->highlight()->markX(), m_strip->markX(14));
    ASSERT_TRUE(test::dropOn(*m_strip, *drag, held));
    // The page is not expected as soon as the drop returns, so the test waits for the fifteenth to
    // appear before looking at its screenshot.
    ASSERT_TRUE(QTest::qWaitFor([this] { return m_state->current()->scenes.size() == 15; }, test::kWaitMs));
    EXPECT_TRUE(m_state->current()->scenes.last().shotId.has_value());
}

TEST_F(PageStripTest, FilesHeldNearTheStartScrollTheRowBack)
{
    showStrip(14, 360);
    QScrollBar *bar = m_strip->scrollArea()->horizontalScrollBar();
    // The row starts at its far end, so reaching 0 can only come from scrolling back.
    bar->setValue(bar->maximum());
    const auto drag = test::fileDrag({test::fixturePath(QStringLiteral("mail-light.png"))});
    const QPoint held(m_strip->scrollArea()->x() + 4, m_strip->height() / 2);

    ASSERT_TRUE(test::dragOver(*m_strip, *drag, held));

    EXPECT_TRUE(QTest::qWaitFor([&] { return bar->value() == 0; }, 5000));
    EXPECT_EQ(m_strip->dropIndex(held), 0);
    // Ends the drag that was begun on the strip, as no drop follows.
    test::leaveDrag(*m_strip);
}

// Held in the middle of the row, or gone from the strip, files leave the row
// where it is.
TEST_F(PageStripTest, FilesHeldInsideTheRowOrDraggedAwayLeaveItWhereItIs)
{
    showStrip(14, 360);
    QScrollBar *bar = m_strip->scrollArea()->horizontalScrollBar();
    const auto drag = test::fileDrag({test::fixturePath(QStringLiteral("mail-light.png"))});
    const QWidget *viewport = m_strip->scrollArea()->viewport();
    const QPoint middle(m_strip->scrollArea()->x() + viewport->width() / 2, m_strip->height() / 2);
    const QPoint nearEnd(m_strip->scrollArea()->x() + viewport->width() - 4, m_strip->height() / 2);

    ASSERT_TRUE(test::dragOver(*m_strip, *drag, middle));
    QTest::qWait(300);
    const int heldInside = bar->value();
    // Being near the end starts the scrolling, and leaving at once has to stop it.
    ASSERT_TRUE(test::dragOver(*m_strip, *drag, nearEnd));
    test::leaveDrag(*m_strip);
    const int left = bar->value();
    QTest::qWait(300);

    EXPECT_EQ(heldInside, 0);
    // The row still had room to scroll when the files left. Without that, an unchanged value would
    // not show that the scrolling had stopped.
    EXPECT_LT(left, bar->maximum());
    EXPECT_EQ(bar->value(), left);
}

TEST_F(PageStripTest, AddTileAddsAPageAndScrollsItIntoView)
{
    showStrip(14, 360);
    AddPageButton *add = m_strip->addButton();

    QTest::mouseClick(add, Qt::LeftButton, Qt::NoModifier, add->rect().center());
    test::pump(20);

    ASSERT_EQ(pageIds().size(), 15);
    // The new page goes after the last one and becomes the selected page.
    EXPECT_EQ(m_state->sceneIndex(), 14);
    PageThumb *added = thumb(14);
    const QRect shown = m_strip->scrollArea()->viewport()->rect();
    const QRect at(added->mapTo(m_strip->scrollArea()->viewport(), QPoint(0, 0)), added->size());
    EXPECT_TRUE(shown.contains(at)) << at.x() << " in " << shown.width();
    EXPECT_GT(m_strip->scrollArea()->horizontalScrollBar()->value(), 0);
    // QRect::right() is x + width - 1, hence the extra 1: with a margin of 10 in a strip 360 wide
    // it would be 349. The button keeps this place although the row beneath has scrolled.
    EXPECT_EQ(add->geometry().right(), m_strip->width() - PageStrip::kAddButtonMargin - 1);
}

// A long project builds thumbnails only for the pages within a view's width
// of what is shown; scrolling and selecting bring the others, in their place
// and numbered, and they act as any other.
TEST_F(PageStripTest, ALongProjectBuildsOnlyTheThumbnailsWithinReach)
{
    constexpr int kPages = 300;
    showStrip(kPages, 360);
    QScrollBar *bar = m_strip->scrollArea()->horizontalScrollBar();
    QWidget *viewport = m_strip->scrollArea()->viewport();
    // False for a page without a thumbnail, and for one that is partly cut off by the view's edge.
    const auto inView = [&](PageThumb *item) {
        return item && viewport->rect().contains(QRect(item->mapTo(viewport, QPoint(0, 0)), item->size()));
    };
    const qsizetype builtAtStart = m_strip->thumbs().size();
    const bool firstInView = inView(thumb(0));

    bar->setValue(bar->maximum());
    test::pump(20);
    PageThumb *last = thumb(kPages - 1);
    ASSERT_TRUE(last);
    const bool lastInView = inView(last);
    // Number and place are read now, because this thumbnail may no longer exist once page 150 has
    // been selected and the row has scrolled away.
    const int lastNumber = last->number();
    const QRect lastPlace = last->geometry();
    QTest::mouseClick(last, Qt::LeftButton, Qt::NoModifier, last->rect().center());
    const int tapped = m_state->sceneIndex();
    m_state->selectScene(150);
    test::pump(20);

    EXPECT_LT(builtAtStart, 40);
    EXPECT_TRUE(firstInView);
    EXPECT_TRUE(lastInView);
    EXPECT_EQ(lastNumber, kPages);
    // Each page lies one thumbnail and one gap after the one before, so page index 299 is 299 such
    // steps past the left margin. The widget itself starts kSlack further left than that.
    EXPECT_EQ(lastPlace.x(), PageStrip::kLeftMargin +
                                 (kPages - 1) * (PageThumb::kWidth + PageStrip::kItemGap) -
                                 PageThumb::kSlack);
    EXPECT_EQ(tapped, kPages - 1);
    ASSERT_TRUE(thumb(150));
    EXPECT_TRUE(inView(thumb(150)));
    EXPECT_TRUE(thumb(150)->isCurrent());
    EXPECT_EQ(thumb(150)->pageId(), pageIds()[150]);
    // The count stays below the same bound after the start, the end and the middle have all been
    // shown, so thumbnails don't pile up as the row is scrolled.
    EXPECT_LT(m_strip->thumbs().size(), 40);
}

TEST_F(PageStripTest, EditingOnePageRedrawsOnlyItsThumbnail)
{
    showStrip(3);
    import({QStringLiteral("finance-dark.png")});
    test::pump(300); // the full image follows the preview
    // Grabbing paints the window now, so the counts taken next are a settled starting point.
    m_window->grab();
    int before[3];
    for (int i = 0; i < 3; ++i)
        before[i] = thumb(i)->paintCount();

    m_state->editScene(
        [](const Scene &scene) { return test::withHeadline(scene, QStringLiteral("Edited")); });
    // This grab renders the whole window again, yet two counts must stay as they were: the count
    // follows redraws of the page, not paint events. The edit goes to the selected page, which is
    // index 0.
    m_window->grab();

    EXPECT_EQ(thumb(0)->paintCount(), before[0] + 1);
    EXPECT_EQ(thumb(1)->paintCount(), before[1]);
    EXPECT_EQ(thumb(2)->paintCount(), before[2]);
}

// With one text size for the row, a headline whose longest word no longer
// fits at the row's size sets every page smaller, and every thumbnail
// follows.
TEST_F(PageStripTest, ALongerHeadlineOnOnePageRedrawsEveryThumbnailAtTheRowsNewSize)
{
    showStrip(3);
    // The test means nothing unless the row shares one text size, so it stops here if a new
    // project doesn't.
    ASSERT_TRUE(m_state->current()->row.sameTextSize);
    m_window->grab();
    int before[3];
    double sizes[3];
    for (int i = 0; i < 3; ++i) {
        before[i] = thumb(i)->paintCount();
        // The headline size is optional, and the next line reads it unchecked.
        ASSERT_TRUE(thumb(i)->row().textSize.headline);
        sizes[i] = *thumb(i)->row().textSize.headline;
    }

    m_state->editScene([](const Scene &scene) {
        return test::withHeadline(scene, QStringLiteral("Plans made supercalifragilisticexpialidocious"));
    });
    m_window->grab();

    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(thumb(i)->paintCount(), before[i] + 1) << i;
        ASSERT_TRUE(thumb(i)->row().textSize.headline);
        // Asks for a clear drop of more than 5 percent, so a rounding difference doesn't pass: a
        // size of 40 would have to fall below 38. The index names the page in a failure.
        EXPECT_LT(*thumb(i)->row().textSize.headline, 0.95 * sizes[i]) << i;
    }
}

} // namespace
} // namespace vellumo
