/*
 * Checks that a switch flips on click, Space and Return, and that its pixels and thumb position
 * agree with its state. Colours are read from a grabbed image at points worked out from trackRect
 * and thumbRect, so the tests follow the control's own geometry. The click test runs once on a
 * bare switch and once on a switch inside a bar, and lets the animation finish before it looks.
 */
#include "ui/design/Switch.h"

#include "ui/design/VT.h"
#include "ui/editor/ApplyToAllBar.h"

#include "DesignTestSupport.h"

#include <QSignalSpy>
#include <QTest>

#include <functional>

#include <gtest/gtest.h>

namespace vellumo {
namespace {

class SwitchTest : public ::testing::Test {
protected:
    void SetUp() override { test::applyTheme(); }
};

TEST_F(SwitchTest, TapAndKeysFlipIt)
{
    auto *toggle = new Switch(false);
    test::Host host(toggle);
    QSignalSpy flips(toggle, &QAbstractButton::toggled);

    QTest::mouseClick(toggle, Qt::LeftButton);
    host.tab();
    QTest::keyClick(toggle, Qt::Key_Space);
    QTest::keyClick(toggle, Qt::Key_Return);

    // Off at first, so the click gives true, Space false and Return true. The count is asserted
    // because the lines below index into the list.
    ASSERT_EQ(flips.count(), 3);
    EXPECT_TRUE(flips.at(0).first().toBool());
    EXPECT_FALSE(flips.at(1).first().toBool());
    EXPECT_TRUE(toggle->isChecked());
}

TEST_F(SwitchTest, DrawsTheThemeColoursOfEachState)
{
    auto *off = new Switch(false);
    auto *on = new Switch(true);
    test::Host hostA(off);
    test::Host hostB(on);

    // Nothing waits for an animation here: a switch built on or off must be drawn in that state
    // from the start.
    const QImage offImage = test::grabImage(off);
    const QImage onImage = test::grabImage(on);

    const QPointF offThumb = off->thumbRect().center();
    const QPointF onThumb = on->thumbRect().center();
    EXPECT_COLOR_NEAR(offImage.pixelColor(offThumb.toPoint()), VT::textMuted);
    EXPECT_COLOR_NEAR(onImage.pixelColor(onThumb.toPoint()), VT::onAccent);
    // The track shows where the thumb is not: at the far end from it.
    const QRectF track = off->trackRect();
    EXPECT_COLOR_NEAR(offImage.pixelColor(QPointF(track.right() - 6, track.center().y()).toPoint()),
                      VT::raisedHigh);
    EXPECT_COLOR_NEAR(onImage.pixelColor(QPointF(track.left() + 6, track.center().y()).toPoint()),
                      VT::accent);
    EXPECT_GT(onThumb.x(), offThumb.x());
    EXPECT_GT(on->thumbRect().width(), off->thumbRect().width());
}

// A switch as it sits in a screen: the widget to show and the switch in it.
struct Placed {
    QWidget *widget;
    Switch *toggle;
};

struct ClickCase {
    const char *name;
    // Builds the widgets when the test runs, since parameters are set up outside the test body and
    // a QWidget needs a running QApplication.
    std::function<Placed()> place;
};

class SwitchClick : public SwitchTest, public ::testing::WithParamInterface<ClickCase> {};

// The track at its far end from the thumb, clear of the thumb's halo.
QColor trackEnd(Switch *toggle)
{
    const QRectF track = toggle->trackRect();
    // A checked switch has its thumb at the right, so the sample is taken 3 inside the left end,
    // and the other way round when it is off.
    const double x = toggle->isChecked() ? track.left() + 3 : track.right() - 3;
    return test::grabImage(toggle).pixelColor(QPointF(x, track.center().y()).toPoint());
}

TEST_P(SwitchClick, AClickOnTheSwitchRedrawsItInItsNewState)
{
    const Placed placed = GetParam().place();
    test::Host host(placed.widget);
    Switch *toggle = placed.toggle;
    // Taken once and used for both clicks, so the same spot must turn the switch on and off again.
    const QPoint track = toggle->trackRect().center().toPoint();
    ASSERT_FALSE(toggle->isChecked());
    const double offX = toggle->thumbRect().center().x();
    EXPECT_COLOR_NEAR(trackEnd(toggle), VT::raisedHigh);

    QTest::mouseClick(toggle, Qt::LeftButton, Qt::NoModifier, track);
    // Thumb and track ease to the new state, so without this wait the checks could read a position
    // or colour in between.
    test::settle();

    EXPECT_TRUE(toggle->isChecked());
    EXPECT_GT(toggle->thumbRect().center().x(), track.x());
    EXPECT_COLOR_NEAR(trackEnd(toggle), VT::accent);

    QTest::mouseClick(toggle, Qt::LeftButton, Qt::NoModifier, track);
    test::settle();

    EXPECT_FALSE(toggle->isChecked());
    // The thumb must return to exactly where it began, with no remainder left by the animation.
    EXPECT_DOUBLE_EQ(toggle->thumbRect().center().x(), offX);
    EXPECT_COLOR_NEAR(trackEnd(toggle), VT::raisedHigh);
}

// The case names become part of the test names, where gtest accepts only letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(Switch, SwitchClick,
                         ::testing::Values(ClickCase{"alone",
                                                     [] {
                                                         auto *toggle = new Switch(false);
                                                         return Placed{toggle, toggle};
                                                     }},
                                           ClickCase{"applyToAll",
                                                     [] {
                                                         auto *bar = new ApplyToAllBar;
                                                         return Placed{bar, bar->toggle()};
                                                     }}),
                         [](const auto &info) { return std::string(info.param.name); });

TEST_F(SwitchTest, ScaleShrinksItsSizeAndTapTarget)
{
    Switch normal(true);
    Switch compact(true, 0.78);

    EXPECT_EQ(normal.sizeHint(), QSize(60, 40));
    // 60 * 0.78 = 46.8 and 40 * 0.78 = 31.2, so the expected 47 and 32 are both rounded up;
    // rounding to nearest would give a height of 31.
    EXPECT_EQ(compact.sizeHint(), QSize(47, 32));
}

} // namespace
} // namespace vellumo
