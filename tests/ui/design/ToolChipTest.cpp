/*
 * Checks a chip with a label and an optional second line: its size, its selected look and its
 * input. Size tests recompute the expected hint from theme fonts and line heights, and drawing
 * tests probe the border, fill and corner of a grabbed image. Clicks are reported through a
 * signal, while the selected state changes only when setSelected is called, with the colours
 * easing towards the new state.
 */
#include "ui/design/ToolChip.h"

#include "ui/design/VT.h"

#include "DesignTestSupport.h"

#include <QAccessible>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include <cmath>

namespace vellumo {
namespace {

class ToolChipTest : public ::testing::Test {
protected:
    void SetUp() override { test::applyTheme(); }
};

TEST_F(ToolChipTest, VerticalInsetIsNineOrSevenWithASublabel)
{
    ToolChip plain(QStringLiteral("iPhone 17 Pro"));
    ToolChip twoLines(QStringLiteral("iPhone 6.9\""), QStringLiteral("1290 x 2796"));

    EXPECT_EQ(plain.verticalInset(), 9);
    EXPECT_EQ(twoLines.verticalInset(), 7);
    // Each side adds the inset of 9 and a border of 1, so 20 goes on top of the line height before
    // rounding up.
    EXPECT_EQ(plain.sizeHint().height(), int(std::ceil(VT::lineHeight(VT::label) + 2 * (9 + 1))));
    EXPECT_EQ(
        twoLines.sizeHint().height(),
        int(std::ceil(VT::lineHeight(VT::label) + VT::lineHeight(VT::small.withSize(10.5)) + 2 * (7 + 1))));
}

TEST_F(ToolChipTest, IsAsWideAsItsTextAndKeepsItsWidthWhenSelected)
{
    ToolChip shortChip(QStringLiteral("Mesh"));
    ToolChip longChip(QStringLiteral("Galaxy S26 Ultra"));
    const int before = longChip.sizeHint().width();

    longChip.setSelected(true);

    EXPECT_LT(shortChip.sizeHint().width(), longChip.sizeHint().width());
    EXPECT_EQ(longChip.sizeHint().width(), before);
    const QFont bold = VT::font(VT::label.withWeight(600));
    // The width is measured at weight 600 even while the chip is unselected, so selecting it
    // cannot widen it and push its neighbours aside. The sides add 12 for the inset and 1 for the
    // border each.
    EXPECT_EQ(before, int(std::ceil(QFontMetricsF(bold).horizontalAdvance(longChip.label()) + 2 * (12 + 1))));
}

TEST_F(ToolChipTest, TapReportsAndLeavesTheSelectionToTheScreen)
{
    auto *chip = new ToolChip(QStringLiteral("Pixel 10"));
    test::Host host(chip);
    QSignalSpy taps(chip, &QAbstractButton::clicked);

    // Four pixels in from the lower left corner lies in the padding, away from the text, and must
    // still count as a tap.
    QTest::mouseClick(chip, Qt::LeftButton, {}, QPoint(4, chip->height() - 4));

    EXPECT_EQ(taps.count(), 1);
    EXPECT_FALSE(chip->isSelected());
}

TEST_F(ToolChipTest, KeyboardFocusAndSpaceOrReturnTap)
{
    auto *chip = new ToolChip(QStringLiteral("Pixel 10"), {}, true);
    test::Host host(chip);
    QSignalSpy taps(chip, &QAbstractButton::clicked);

    host.tab();
    QTest::keyClick(chip, Qt::Key_Space);
    QTest::keyClick(chip, Qt::Key_Return);
    QTest::keyClick(chip, Qt::Key_Enter);

    EXPECT_TRUE(chip->hasFocus());
    // Space, Return and the keypad's Enter each count as one tap, and the chip stays selected as
    // it was built.
    EXPECT_EQ(taps.count(), 3);
    EXPECT_TRUE(chip->isSelected());
}

TEST_F(ToolChipTest, ClickDoesNotTakeFocus)
{
    auto *chip = new ToolChip(QStringLiteral("Pixel 10"));
    test::Host host(chip);

    QTest::mouseClick(chip, Qt::LeftButton);

    // Focus is left where it was on a click, so tapping a chip does not take the keyboard away
    // from another control.
    EXPECT_FALSE(chip->hasFocus());
}

TEST_F(ToolChipTest, SelectedChipIsTintedWithAnAccentBorder)
{
    auto *unselected = new ToolChip(QStringLiteral("Mesh"));
    auto *selected = new ToolChip(QStringLiteral("Mesh"), {}, true);
    test::Host hostA(unselected);
    test::Host hostB(selected);

    const QImage off = test::grabImage(unselected);
    const QImage on = test::grabImage(selected);

    const int midY = off.height() / 2;
    // Probes on the left edge (the border) and just inside it (the fill).
    EXPECT_COLOR_NEAR(on.pixelColor(0, midY), test::composite(VT::accent, VT::panel));
    // The selected fill is a translucent tint laid over the panel, not over the raised colour that
    // an unselected chip has.
    EXPECT_COLOR_NEAR(on.pixelColor(4, midY), test::composite(VT::accentTint, VT::panel));
    // The unselected border is translucent as well, but lies over the chip's own raised fill.
    EXPECT_COLOR_NEAR(off.pixelColor(0, midY), test::composite(VT::hairline, VT::raised));
    EXPECT_COLOR_NEAR(off.pixelColor(4, midY), VT::raised);
    // The corners are rounded: the very corner shows the ground.
    EXPECT_COLOR_NEAR(off.pixelColor(0, 0), VT::panel);
}

TEST_F(ToolChipTest, SelectionEasesOverTheMotionTime)
{
    auto *chip = new ToolChip(QStringLiteral("Mesh"));
    test::Host host(chip);

    chip->setSelected(true);
    // The grab falls at about a quarter of the motion, when the fill must have left the old colour
    // and not yet reached the new one.
    test::pump(VT::motionMs / 4);
    // At x = 4 the probe is past the border but short of the text inset of 12, so it reads the
    // plain fill.
    const QColor midway = test::grabImage(chip).pixelColor(4, chip->height() / 2);
    test::settle();
    const QColor end = test::grabImage(chip).pixelColor(4, chip->height() / 2);

    EXPECT_FALSE(test::near(midway, VT::raised, 1));
    EXPECT_FALSE(test::near(midway, end, 1));
    EXPECT_COLOR_NEAR(end, test::composite(VT::accentTint, VT::panel));
}

TEST_F(ToolChipTest, TellsAssistiveTechnologyItsLabelAndSelection)
{
    auto *chip = new ToolChip(QStringLiteral("iPhone 6.9\""), QStringLiteral("1290 x 2796"), true);
    test::Host host(chip);

    QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(chip);

    ASSERT_NE(accessible, nullptr);
    EXPECT_EQ(accessible->text(QAccessible::Name), QStringLiteral("iPhone 6.9\""));
    EXPECT_EQ(accessible->text(QAccessible::Description), QStringLiteral("1290 x 2796"));
    // The selection is exposed as a checked state, which is what assistive technology can
    // announce.
    EXPECT_TRUE(accessible->state().checked);
    EXPECT_TRUE(accessible->state().focusable);
}

} // namespace
} // namespace vellumo
