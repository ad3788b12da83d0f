/*
 * Checks two HSL adjustments of a Color. vivid adds to the saturation, and shiftLightness puts a
 * given lightness in place of the old one. Results are compared as packed ARGB bytes, or with a
 * tolerance where byte rounding shifts them.
 */
#include "models/ColorAdjust.h"

#include <QColor>

#include <gtest/gtest.h>

namespace vellumo {
namespace {

TEST(Vivid, RaisesSaturationAndClampsAtOne)
{
    const QColor nine = QColor::fromHslF(0.55, 0.9, 0.4);
    const QColor half = QColor::fromHslF(0.3, 0.5, 0.6);

    const QColor fromNine = vivid(Color(nine.rgba())).toQColor();
    const QColor fromHalf = vivid(Color(half.rgba()), 0.2).toQColor();

    EXPECT_DOUBLE_EQ(fromNine.hslSaturationF(), 1.0);
    EXPECT_NEAR(fromHalf.hslSaturationF(), 0.7, 0.01);
    EXPECT_NEAR(fromHalf.hslHueF(), half.hslHueF(), 0.01);
    EXPECT_NEAR(fromHalf.lightnessF(), half.lightnessF(), 0.01);
}

TEST(Vivid, KeepsAlphaAndTurnsGreyOnlyWhenRaised)
{
    // Saturation 0.5 - 1 clamps to 0, and lightness 0.4 alone gives 0.4 * 255 = 102 = 0x66 in each
    // channel.
    EXPECT_EQ(vivid(Color(0x40336699), -1).argb(), 0x40666666u);
    EXPECT_EQ(vivid(Color(0xFF000000)).argb(), 0xFF000000u);
    EXPECT_EQ(vivid(Color(0x80FFFFFF)).argb(), 0x80FFFFFFu);
}

// A grey has hue 0, so the saturation it gains leans it towards red.
TEST(Vivid, TintsAMidGreyRed)
{
    const Color tinted = vivid(Color(0xFF808080));

    EXPECT_EQ(tinted.argb(), 0xFF936D6Du);
    EXPECT_NEAR(tinted.hslSaturation(), 0.15, 0.01);
    EXPECT_EQ(tinted.toQColor().hslHue(), 0);
    EXPECT_NEAR(tinted.hslLightness(), Color(0xFF808080).hslLightness(), 0.5 / 255);
}

TEST(ShiftLightness, ReplacesLightnessKeepingHueSaturationAndAlpha)
{
    EXPECT_EQ(shiftLightness(Color(0x80123456), 1.4).argb(), 0x80FFFFFFu);
    EXPECT_EQ(shiftLightness(Color(0xFF123456), -0.5).argb(), 0xFF000000u);
    EXPECT_EQ(shiftLightness(Color(0xFF000080), 0.5).argb(), 0xFF0000FFu);
    // Lightness 0.75 at full saturation spans 0.5 to 1.0, so red and green become 0x80 and blue
    // 0xFF.
    EXPECT_EQ(shiftLightness(Color(0xC0000080), 0.75).argb(), 0xC08080FFu);
    EXPECT_EQ(shiftLightness(Color(0xFF808080), 0.2).argb(), 0xFF333333u);
}

} // namespace
} // namespace vellumo
