/*
 * Checks a row of segments that reports a choice but leaves its own selection alone until the
 * owner sets it. Input goes to single segments by mouse and keyboard, and the chosen signal
 * carries the index. Further tests read the selected tint from grabbed pixels and the names that
 * icon segments give to assistive technology.
 */
#include "ui/design/SegmentedControl.h"

#include "ui/design/SegmentButton.h"
#include "ui/design/VT.h"

#include "DesignTestSupport.h"

#include <QAccessible>
#include <QApplication>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

namespace vellumo {
namespace {

class SegmentedControlTest : public ::testing::Test {
protected:
    void SetUp() override { test::applyTheme(); }
};

TEST_F(SegmentedControlTest, ChoosingReportsTheSegmentAndLeavesTheSelectionToTheScreen)
{
    auto *control = new SegmentedControl(
        SegmentedControl::labels({QStringLiteral("Top"), QStringLiteral("Bottom"), QStringLiteral("None")}),
        0);
    test::Host host(control, 300);
    QSignalSpy chosen(control, &SegmentedControl::chosen);

    QTest::mouseClick(control->segment(2), Qt::LeftButton);
    // Two tabs bring focus to segment 1, so Space reports index 1 after the mouse reported 2,
    // while the selected index stays 0.
    host.tab(2);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);

    ASSERT_EQ(chosen.count(), 2);
    EXPECT_EQ(chosen.at(0).first().toInt(), 2);
    EXPECT_EQ(chosen.at(1).first().toInt(), 1);
    EXPECT_EQ(control->selectedIndex(), 0);
}

TEST_F(SegmentedControlTest, SelectedSegmentIsTintedAndNoneCanBeSelected)
{
    auto *control = new SegmentedControl(
        SegmentedControl::labels({QStringLiteral("Portrait"), QStringLiteral("Landscape")}), 1);
    test::Host host(control, 300);

    const QImage selected = test::grabImage(control);
    // An index of -1 stands for no selection, and the tint has to go from the segment that had it.
    control->setSelectedIndex(-1);
    test::settle();
    const QImage none = test::grabImage(control);

    // In a control 300 wide with two segments, x = 40 falls in the left one and x = 260 in the
    // right one; row 6 keeps near the top, where the background shows.
    const int y = 6;
    EXPECT_COLOR_NEAR(selected.pixelColor(40, y), VT::raised);
    EXPECT_COLOR_NEAR(selected.pixelColor(260, y), test::composite(VT::accentTint, VT::raised));
    EXPECT_COLOR_NEAR(none.pixelColor(260, y), VT::raised);
    EXPECT_EQ(control->selectedIndex(), -1);
    EXPECT_EQ(control->height(), SegmentedControl::kHeight);
}

TEST_F(SegmentedControlTest, IconSegmentsCarryTheirNames)
{
    // The text is left empty, so the third field has to serve as both accessible name and tooltip.
    SegmentedControl control({{{}, QStringLiteral("format_align_left"), QStringLiteral("Align left")},
                              {{}, QStringLiteral("format_align_right"), QStringLiteral("Align right")}},
                             0);

    QAccessibleInterface *first = QAccessible::queryAccessibleInterface(control.segment(0));

    EXPECT_EQ(first->text(QAccessible::Name), QStringLiteral("Align left"));
    EXPECT_TRUE(first->state().checked);
    EXPECT_EQ(control.segment(1)->toolTip(), QStringLiteral("Align right"));
}

} // namespace
} // namespace vellumo
