/*
 * Drives a horizontally scrolling rail of items through taps, drags, keys and wheel turns, and
 * checks its layout, lazy building, edge fades and reset. Each test gives the rail a count, a
 * function that builds the item for an index, and a height of 46, then shows it in a Host that
 * owns it. Most checks rest on one sum: items are 40 wide with a gap of 8, so item i starts at i *
 * 48 in the unscrolled row.
 */
#include "ui/design/PickerRail.h"

#include "ui/design/ToolChip.h"

#include "DesignTestSupport.h"

#include <QApplication>
#include <QPointer>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>
#include <QWheelEvent>

#include <gtest/gtest.h>

namespace vellumo {
namespace {

constexpr int kItemWidth = 40;

// A fixed-size item that counts how often it is built.
QWidget *square(int index, int height = 30)
{
    // The fixed size keeps the layout from stretching an item, which the position sums in the
    // tests depend on.
    auto *item = new ToolChip(QString::number(index));
    item->setFixedSize(kItemWidth, height);
    return item;
}

class PickerRailTest : public ::testing::Test {
protected:
    void SetUp() override { test::applyTheme(); }
};

TEST_F(PickerRailTest, BuildsItemsOnDemandUpToExactlyTheCount)
{
    // Declared before the Host, so the counter outlives the rail whose builder holds a reference
    // to it.
    int built = 0;
    auto *rail = new PickerRail(
        100,
        [&built](int i) {
            ++built;
            return square(i);
        },
        46);
    test::Host host(rail, 200);
    const int first = rail->builtCount();

    // The maximum is read afresh for each jump, so a range that grew as items were built is
    // followed. The last call then asks for the final index, which forces whatever is still
    // unbuilt.
    rail->horizontalScrollBar()->setValue(rail->horizontalScrollBar()->maximum());
    rail->horizontalScrollBar()->setValue(rail->horizontalScrollBar()->maximum());
    rail->ensureItemVisible(99);

    EXPECT_GT(first, 0);
    // A 200 wide view has room for about five items at 48 each, so 20 leaves slack for building
    // ahead but still fails if all 100 are made up front.
    EXPECT_LT(first, 20);
    EXPECT_EQ(rail->builtCount(), 100);
    // Equal to the count, so no item was built twice. The row is then 100 * 40 + 99 * 8 = 4792
    // wide, with no gap after the last item.
    EXPECT_EQ(built, 100);
    EXPECT_EQ(rail->item(100), nullptr);
    EXPECT_EQ(rail->widget()->width(), 100 * kItemWidth + 99 * 8);
}

TEST_F(PickerRailTest, SeparatesItemsByTheGapAndCentresThemOnTheRow)
{
    auto *rail = new PickerRail(
        5, [](int i) { return square(i, 30); }, 46);
    test::Host host(rail, 400);

    for (int i = 0; i + 1 < 5; ++i)
        EXPECT_EQ(rail->itemGeometry(i + 1).left() - rail->itemGeometry(i).right() - 1, 8);
    // A 30 high item in a 46 high row leaves (46 - 30) / 2 = 8 above it. In the gap sum above, the
    // extra 1 is there because QRect::right() is the last pixel inside: 48 - 39 - 1 = 8.
    EXPECT_EQ(rail->itemGeometry(0).top(), 8);
    EXPECT_EQ(rail->height(), 46);
}

TEST_F(PickerRailTest, TappingAnItemReachesIt)
{
    auto *rail = new PickerRail(
        5, [](int i) { return square(i); }, 46);
    test::Host host(rail, 400);
    // The cast is unchecked and relies on square() returning a button.
    QSignalSpy taps(static_cast<QAbstractButton *>(rail->item(2)), &QAbstractButton::clicked);

    QTest::mouseClick(rail->item(2), Qt::LeftButton);

    EXPECT_EQ(taps.count(), 1);
}

TEST_F(PickerRailTest, DraggingScrollsWithoutTappingTheItemUnderThePress)
{
    auto *rail = new PickerRail(
        30, [](int i) { return square(i); }, 46);
    test::Host host(rail, 200);
    QWidget *item = rail->item(3);
    QSignalSpy taps(static_cast<QAbstractButton *>(item), &QAbstractButton::clicked);
    const QPoint start = item->rect().center();
    // The start is kept in screen coordinates because the item moves with the scroll. Each step
    // maps its screen point back into the item's current position; a fixed local point would add
    // the scroll to the pointer's own movement. Moving 80 to the left must then scroll by exactly
    // 80.
    const QPoint global = item->mapToGlobal(start);

    // The pointer moves on the screen; the item scrolls away under it.
    QTest::mousePress(item, Qt::LeftButton, {}, start);
    for (int dx = 10; dx <= 80; dx += 10)
        QTest::mouseMove(item, item->mapFromGlobal(global - QPoint(dx, 0)));
    QTest::mouseRelease(item, Qt::LeftButton, {}, item->mapFromGlobal(global - QPoint(80, 0)));

    EXPECT_EQ(taps.count(), 0);
    EXPECT_EQ(rail->horizontalScrollBar()->value(), 80);
}

TEST_F(PickerRailTest, KeyboardWalksEveryItemAndScrollsItIntoView)
{
    auto *rail = new PickerRail(
        40, [](int i) { return square(i); }, 46);
    test::Host host(rail, 200);

    host.tab();
    ASSERT_TRUE(rail->item(0)->hasFocus());
    // Each press goes to the item that has focus by then, so 30 presses lead from item 0 to item
    // 30, far outside the first view.
    for (int i = 0; i < 30; ++i)
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Right);

    ASSERT_NE(rail->item(30), nullptr);
    EXPECT_TRUE(rail->item(30)->hasFocus());
    // The geometry is compared with the viewport's own width, so it has to follow the scroll
    // position: item 30 starts at 30 * 48 = 1440 in the row, but must lie within the view here.
    const QRect shown = rail->itemGeometry(30);
    EXPECT_GE(shown.left(), 0);
    EXPECT_LE(shown.right(), rail->viewport()->width());

    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Left);

    EXPECT_TRUE(rail->item(29)->hasFocus());
}

struct WheelCase {
    const char *name;
    bool fromEnd; // the rail starts scrolled to its right end
    QPoint angle;
    Qt::KeyboardModifiers modifiers;
    int moved; // how far the scroll position moves
    bool accepted;
};

// Inherits the fixture as well as the parameter interface, so the theme is applied for every wheel
// case too.
class RailWheel : public PickerRailTest, public ::testing::WithParamInterface<WheelCase> {};

TEST_P(RailWheel, ScrollsOnASidewaysOrShiftedTurnAndPassesOnTheRest)
{
    const WheelCase c = GetParam();
    auto *rail = new PickerRail(
        30, [](int i) { return square(i); }, 46);
    test::Host host(rail, 200);
    QScrollBar *bar = rail->horizontalScrollBar();
    if (c.fromEnd) {
        // Asking for the last item first gets the row built to its end, so the maximum read next
        // is the final one.
        rail->ensureItemVisible(29);
        bar->setValue(bar->maximum());
    }
    const int before = bar->value();
    const QPointF at(100, 20);

    // The pixel delta is left empty, so the rail has only the angle to go by. The event is a local
    // object that sendEvent handles before returning, which lets the test read its accepted flag
    // afterwards.
    QWheelEvent wheel(at, rail->mapToGlobal(at), QPoint(), c.angle, Qt::NoButton, c.modifiers,
                      Qt::NoScrollPhase, false);
    QApplication::sendEvent(rail->viewport(), &wheel);

    EXPECT_EQ(bar->value() - before, c.moved);
    EXPECT_EQ(wheel.isAccepted(), c.accepted);
}

// A turn of 120, one notch on a common wheel, moves the rail by 60, and a negative angle moves it
// towards the end. PlainUpAtTheEnd starts where there is room to move back, so its 0 comes from
// the missing Shift and not from the edge. Shifted turns with no room left must stay unaccepted,
// so that a parent can use them.
INSTANTIATE_TEST_SUITE_P(
    PickerRail, RailWheel,
    ::testing::Values(WheelCase{"Sideways", false, QPoint(-120, 0), Qt::NoModifier, 60, true},
                      WheelCase{"PlainDown", false, QPoint(0, -120), Qt::NoModifier, 0, false},
                      WheelCase{"PlainUpAtTheEnd", true, QPoint(0, 120), Qt::NoModifier, 0, false},
                      WheelCase{"ShiftedDown", false, QPoint(0, -120), Qt::ShiftModifier, 60, true},
                      WheelCase{"ShiftedUpAtTheStart", false, QPoint(0, 120), Qt::ShiftModifier, 0, false},
                      WheelCase{"ShiftedDownAtTheEnd", true, QPoint(0, -120), Qt::ShiftModifier, 0, false},
                      WheelCase{"ShiftedUpAtTheEnd", true, QPoint(0, 120), Qt::ShiftModifier, -60, true}),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(PickerRailTest, ACutEdgeFadesWhileThereIsMoreToSeeThatWay)
{
    auto *rail = new PickerRail(
        30, [](int i) { return square(i); }, 46);
    // Three items need 3 * 40 + 2 * 8 = 136, which fits the width, so neither side is cut.
    auto *fitting = new PickerRail(
        3, [](int i) { return square(i); }, 46);
    auto *both = new QWidget;
    auto *layout = new QVBoxLayout(both);
    layout->addWidget(rail);
    layout->addWidget(fitting);
    test::Host host(both, 200);
    QScrollBar *bar = rail->horizontalScrollBar();
    // Reads both sides at the moment of the call, so each scroll position needs its own call
    // before the next move.
    const auto fades = [rail] { return std::pair(rail->fadesLeft(), rail->fadesRight()); };

    const auto atStart = fades();
    bar->setValue(100);
    const auto between = fades();
    rail->ensureItemVisible(29);
    bar->setValue(bar->maximum());
    const auto atEnd = fades();

    EXPECT_EQ(atStart, std::pair(false, true));
    EXPECT_EQ(between, std::pair(true, true));
    EXPECT_EQ(atEnd, std::pair(true, false));
    EXPECT_FALSE(fitting->fadesLeft() || fitting->fadesRight());
}

TEST_F(PickerRailTest, ResetFromAnItemsOwnTapKeepsTheScrollAndTheFocus)
{
    auto *rail = new PickerRail(
        30, [](int i) { return square(i); }, 46);
    test::Host host(rail, 200);
    // Item 12 starts at 12 * 48 = 576, outside the first 200, so the scroll to be kept is not
    // zero.
    rail->ensureItemVisible(12);
    const int scroll = rail->horizontalScrollBar()->value();
    rail->item(12)->setFocus(Qt::TabFocusReason);
    // The guarded pointer turns null when the old item is destroyed, which tells it apart from the
    // new item at the same index.
    QPointer<QWidget> old = rail->item(12);
    QObject::connect(static_cast<QAbstractButton *>(rail->item(12)), &QAbstractButton::clicked, rail,
                     [rail] { rail->reset(30, [](int i) { return square(i); }); });

    // The click handler resets the rail while the old item is still handling its own key event, so
    // the item must outlive the call.
    QTest::keyClick(rail->item(12), Qt::Key_Space);
    // Deferred deletes wait for control to return to the event loop, which a test body does not
    // do, so they are delivered by hand.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    EXPECT_TRUE(old.isNull());
    EXPECT_EQ(rail->count(), 30);
    EXPECT_EQ(rail->horizontalScrollBar()->value(), scroll);
    ASSERT_NE(rail->item(12), nullptr);
    EXPECT_TRUE(rail->item(12)->hasFocus());
}

} // namespace
} // namespace vellumo
