/*
 * Checks a labelled slider that shows its value as text and may offer a reset action. The outer
 * widget keeps the exact value, while an inner QSlider holds a whole step from 0 to kSteps; the
 * tests compare the two as values, bounds and input change. Pixel probes find the thumb through
 * thumbX, which follows the geometry of the style. Movement by the user must emit valueChanged,
 * whereas values set by code must not.
 */
#include "ui/design/ToolSlider.h"

#include "ui/design/MiniAction.h"
#include "ui/design/VT.h"
#include "ui/design/VellumoStyle.h"

#include "DesignTestSupport.h"

#include <QSignalSpy>
#include <QSlider>
#include <QTest>

#include <gtest/gtest.h>

#include <ostream>

namespace vellumo {
namespace {

class ToolSliderTest : public ::testing::Test {
protected:
    void SetUp() override { test::applyTheme(); }

    // The x of the thumb's centre inside the inner slider for `fraction` of the track.
    static int thumbX(const QSlider *slider, double fraction)
    {
        const int travel = slider->width() - VellumoStyle::kSliderHandle;
        return VellumoStyle::kSliderHandle / 2 + int(std::lround(travel * fraction));
    }
};

struct ReadoutCase {
    double value;
    const char *readout;
};

// GoogleTest finds this overload by the argument's namespace and uses it to print a failing case
// in readable form instead of raw bytes.
void PrintTo(const ReadoutCase &c, std::ostream *os)
{
    *os << c.value << " reads " << c.readout;
}

class ToolSliderReadout : public ToolSliderTest, public ::testing::WithParamInterface<ReadoutCase> {};

TEST_P(ToolSliderReadout, ShowsTheValueWithTwoDecimals)
{
    ToolSlider slider(QStringLiteral("Size"), GetParam().value, 0, 2);

    EXPECT_EQ(slider.readout(), QString::fromUtf8(GetParam().readout));
}

// 1.999 reads 2.00, so the readout rounds and does not cut digits off; zero and negative values
// keep both decimals too.
INSTANTIATE_TEST_SUITE_P(Values, ToolSliderReadout,
                         ::testing::Values(ReadoutCase{0.9, "0.90"}, ReadoutCase{1.12, "1.12"},
                                           ReadoutCase{0, "0.00"}, ReadoutCase{1.999, "2.00"},
                                           ReadoutCase{-0.25, "-0.25"}));

TEST_F(ToolSliderTest, FormatterWritesTheReadout)
{
    ToolSlider slider(QStringLiteral("Shadow"), 0.45, 0, 1);

    // Set after construction, the formatter must rewrite the readout at once: 0.45 * 100 rounds to
    // 45, shown as 45%.
    slider.setFormatter([](double v) { return QString::number(qRound(v * 100)) + QLatin1Char('%'); });

    EXPECT_EQ(slider.readout(), QStringLiteral("45%"));
}

TEST_F(ToolSliderTest, ValueAboveTheRangePutsTheThumbAtTheEndAndKeepsTheReadout)
{
    auto *slider = new ToolSlider(QStringLiteral("Size"), 1.9, 0.5, 1.8);
    test::Host host(slider, 300);

    const QImage image = test::grabImage(slider->slider());

    EXPECT_EQ(slider->readout(), QStringLiteral("1.90"));
    // The thumb stops at the upper bound of 1.8, while the readout keeps the true 1.90.
    EXPECT_DOUBLE_EQ(slider->thumbValue(), 1.8);
    EXPECT_EQ(slider->slider()->value(), ToolSlider::kSteps);
    const int y = slider->slider()->height() / 2;
    EXPECT_COLOR_NEAR(image.pixelColor(thumbX(slider->slider(), 1.0), y), VT::textPrimary);
    // The whole track before the thumb is active.
    EXPECT_COLOR_NEAR(image.pixelColor(thumbX(slider->slider(), 0.5), y), VT::accent);
}

TEST_F(ToolSliderTest, ThumbAndTracksShowTheValue)
{
    auto *slider = new ToolSlider(QStringLiteral("Size"), 0.25, 0, 1);
    test::Host host(slider, 300);

    const QImage image = test::grabImage(slider->slider());

    const QSlider *inner = slider->slider();
    const int y = inner->height() / 2;
    // With a range of 0 to 1 the value is also the fraction: the thumb sits at 0.25, the point at
    // 0.1 lies on the active side and the one at 0.6 on the inactive side.
    EXPECT_COLOR_NEAR(image.pixelColor(thumbX(inner, 0.25), y), VT::textPrimary);
    EXPECT_COLOR_NEAR(image.pixelColor(thumbX(inner, 0.1), y), VT::accent);
    EXPECT_COLOR_NEAR(image.pixelColor(thumbX(inner, 0.6), y), VT::raisedHigh);
    // The track is 3 high: two pixels off its middle line is ground.
    EXPECT_COLOR_NEAR(image.pixelColor(thumbX(inner, 0.6), y + 3), VT::panel);
    // The thumb has radius 7.
    EXPECT_COLOR_NEAR(image.pixelColor(thumbX(inner, 0.25), y - 6), VT::textPrimary);
    // Nine pixels up is beyond the radius of 7. The wide tolerance of 40 also rules out a colour
    // that merely comes close to the thumb's.
    EXPECT_FALSE(test::near(image.pixelColor(thumbX(inner, 0.25), y - 9), VT::textPrimary, 40));
}

TEST_F(ToolSliderTest, ClickingAndDraggingReportEveryMovement)
{
    auto *slider = new ToolSlider(QStringLiteral("Size"), 0.5, 0.5, 1.5);
    test::Host host(slider, 300);
    QSignalSpy changes(slider, &ToolSlider::valueChanged);
    QSlider *inner = slider->slider();
    const int y = inner->height() / 2;

    QTest::mousePress(inner, Qt::LeftButton, {}, QPoint(thumbX(inner, 0.75), y));
    QTest::mouseMove(inner, QPoint(thumbX(inner, 0.8), y));
    QTest::mouseMove(inner, QPoint(thumbX(inner, 0.9), y));
    QTest::mouseRelease(inner, Qt::LeftButton, {}, QPoint(thumbX(inner, 0.9), y));

    ASSERT_GE(changes.count(), 3);
    // Three quarters of the range 0.5 to 1.5 is 0.5 + 0.75 = 1.25, and 0.9 of it gives 1.4 below.
    // The tolerance covers rounding to whole pixels and steps.
    EXPECT_NEAR(changes.first().first().toDouble(), 1.25, 0.01);
    EXPECT_NEAR(changes.last().first().toDouble(), 1.4, 0.01);
    EXPECT_NEAR(slider->value(), 1.4, 0.01);
    EXPECT_EQ(slider->readout(), QStringLiteral("1.40"));
}

TEST_F(ToolSliderTest, ArrowKeysMoveTheValueByOneHundredthOfTheRange)
{
    auto *slider = new ToolSlider(QStringLiteral("Rotate"), 0, -30, 30);
    test::Host host(slider, 300);
    QSignalSpy changes(slider, &ToolSlider::valueChanged);
    host.tab();
    ASSERT_TRUE(slider->slider()->hasFocus());

    QTest::keyClick(slider->slider(), Qt::Key_Right);
    QTest::keyClick(slider->slider(), Qt::Key_Right);
    QTest::keyClick(slider->slider(), Qt::Key_Left);

    ASSERT_EQ(changes.count(), 3);
    // The range from -30 to 30 spans 60, so one key press moves 0.6; two to the right and one to
    // the left end at 0.6.
    EXPECT_NEAR(changes.at(0).first().toDouble(), 0.6, 1e-9);
    EXPECT_NEAR(changes.at(1).first().toDouble(), 1.2, 1e-9);
    EXPECT_NEAR(slider->value(), 0.6, 1e-9);
}

TEST_F(ToolSliderTest, ValueFromTheScreenMovesTheThumbSilently)
{
    ToolSlider slider(QStringLiteral("Size"), 0.5, 0, 1);
    QSignalSpy changes(&slider, &ToolSlider::valueChanged);

    slider.setValue(0.75);
    // Widening the range to 3 leaves the value at 0.75, so the thumb goes back to 0.75 / 3, a
    // quarter of the steps. Neither call may emit a change, or an owner that sets values in reply
    // to the signal would hear its own update.
    slider.setBounds(0, 3);

    EXPECT_EQ(changes.count(), 0);
    EXPECT_EQ(slider.slider()->value(), ToolSlider::kSteps / 4);
    EXPECT_EQ(slider.readout(), QStringLiteral("0.75"));
}

TEST_F(ToolSliderTest, WithoutResetOnlyTheGapOfEightSitsBeforeTheReadout)
{
    auto *slider = new ToolSlider(QStringLiteral("Size"), 1, 0.5, 1.8);
    test::Host host(slider, 300);

    EXPECT_FALSE(slider->isResetVisible());
    EXPECT_FALSE(slider->resetAction()->isVisible());
    // The readout ends flush with the slider's right edge at 300.
    EXPECT_DOUBLE_EQ(slider->readoutRect().right(), 300);

    slider->setResetVisible(true);

    EXPECT_TRUE(slider->resetAction()->isVisible());
    // QRect::right() is the last pixel inside, so adding 1 gives the outer edge. The readout's
    // left edge can be fractional and is rounded down to compare whole pixels.
    EXPECT_EQ(slider->resetAction()->geometry().right() + 1 + ToolSlider::kReadoutGap,
              int(std::floor(slider->readoutRect().left())));
    EXPECT_EQ(slider->resetAction()->size(), QSize(20, 20));
}

TEST_F(ToolSliderTest, ResetActionReportsTapsAndKeyPresses)
{
    auto *slider = new ToolSlider(QStringLiteral("Size"), 1.4, 0.5, 1.8);
    // The action has to be visible before it can be clicked or take its place in the tab order.
    slider->setResetVisible(true);
    test::Host host(slider, 300);
    QSignalSpy resets(slider, &ToolSlider::resetRequested);

    QTest::mouseClick(slider->resetAction(), Qt::LeftButton);
    // The first tab reaches the inner slider and the second the reset action.
    host.tab(2);
    ASSERT_TRUE(slider->resetAction()->hasFocus());
    QTest::keyClick(slider->resetAction(), Qt::Key_Space);

    EXPECT_EQ(resets.count(), 2);
    // The name includes the slider's label, so that several reset actions on one screen can be
    // told apart.
    EXPECT_EQ(slider->resetAction()->accessibleName(), QStringLiteral("Reset Size"));
}

TEST_F(ToolSliderTest, HeightIsTheRowTheSliderAndFourBelow)
{
    ToolSlider slider(QStringLiteral("Size"), 1, 0, 2);

    // The row is never lower than 20, the height of the reset action, so showing the action does
    // not change the slider's height.
    const int row = int(std::ceil(std::max(VT::lineHeight(VT::label), 20.0)));

    EXPECT_EQ(slider.sizeHint().height(), row + ToolSlider::kSliderHeight + ToolSlider::kSpaceBelow);
}

} // namespace
} // namespace vellumo
