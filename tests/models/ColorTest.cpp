/*
 * Pins the arithmetic of Color, which packs alpha, red, green and blue into one 32-bit value, and
 * of contrastRatio, which compares two such colours. The colour tests work up from byte rounding
 * and interpolation to source-over compositing and luminance. The contrast tests then rest on
 * both, since a translucent foreground is composited before its luminance counts. Packed results
 * are compared byte for byte, and derived doubles get a tolerance where arithmetic may round.
 */
#include "models/Color.h"

#include <QColor>

#include <gtest/gtest.h>

#include <cmath>

namespace vellumo {
namespace {

constexpr Color kWhite{0xFFFFFFFF};
constexpr Color kBlack{0xFF000000};

TEST(Color, WithAlphaReplacesTheOwnAlpha)
{
    const Color translucent(0x40123456);

    EXPECT_EQ(translucent.withAlpha(1.0).argb(), 0xFF123456u);
    // 0.72 * 255 = 183.6, which rounds to 184 = 0xB8; truncating would give 0xB7. The old alpha
    // 0x40 has no effect, as the new one replaces it and does not multiply it.
    EXPECT_EQ(translucent.withAlpha(0.72).argb(), 0xB8123456u);
    EXPECT_EQ(translucent.withAlpha(0.0).argb(), 0x00123456u);
}

TEST(Color, FromComponentsRoundsToNearestByteAndClamps)
{
    // The arguments run alpha, red, green, blue. 0.5 * 255 = 127.5 goes up to 128 = 0x80.
    EXPECT_EQ(Color::fromComponents(1.0, 0.5, 0.0, 1.0).argb(), 0xFF8000FFu);
    // 1.5 is held to 0xFF and -0.2 to 0x00, so neither can spill into a neighbouring byte; 0.2 and
    // 0.4 give 51 = 0x33 and 102 = 0x66.
    EXPECT_EQ(Color::fromComponents(1.5, -0.2, 0.2, 0.4).argb(), 0xFF003366u);
}

TEST(Color, LerpInterpolatesEveryComponentIncludingAlpha)
{
    const Color red(0xFFFF0000);
    const Color blue(0xFF0000FF);

    EXPECT_EQ(Color::lerp(red, blue, 0.0), red);
    EXPECT_EQ(Color::lerp(red, blue, 1.0), blue);
    EXPECT_EQ(Color::lerp(red, blue, 0.5).argb(), 0xFF800080u);
    // Components are mixed as they stand, not weighted by alpha: transparent black counts as
    // black, so the result is half grey at half alpha, where a premultiplied mix would stay white.
    EXPECT_EQ(Color::lerp(Color(0x00000000), kWhite, 0.5).argb(), 0x80808080u);
}

struct CompositeCase {
    quint32 over;
    quint32 under;
    quint32 expected;
};

class CompositeTest : public ::testing::TestWithParam<CompositeCase> {};

TEST_P(CompositeTest, IsSourceOverOnStraightComponents)
{
    const CompositeCase &c = GetParam();

    const Color result = Color::composite(Color(c.over), Color(c.under));

    EXPECT_EQ(result.argb(), c.expected) << std::hex << c.over << " over " << c.under;
}

INSTANTIATE_TEST_SUITE_P(
    Color, CompositeTest,
    ::testing::Values(
        // A fully transparent source leaves the ground exactly as it was, even a translucent one.
        CompositeCase{0x00FF0000, 0x800000FF, 0x800000FF},
        // An opaque source hides the ground.
        CompositeCase{0xFF123456, 0xFF0000FF, 0xFF123456},
        // Half white over opaque black: 128/255 of white.
        CompositeCase{0x80FFFFFF, 0xFF000000, 0xFF808080},
        // 10 % black over white, the mesh veil: 229.
        CompositeCase{0x1A000000, 0xFFFFFFFF, 0xFFE5E5E5},
        // Over a transparent ground the source keeps its colour and alpha.
        CompositeCase{0x80FF0000, 0x000000FF, 0x80FF0000},
        // Two half-transparent colours: alpha 0.502 + 0.502 * 0.498 = 0.752; red 0.502 / 0.752.
        CompositeCase{0x80FF0000, 0x800000FF, 0xC0AA0055}));

TEST(Color, RelativeLuminanceUsesTheWcagThreshold)
{
    // 10/255 = 0.03922 sits below the 0.03928 threshold and is divided by 12.92;
    // 11/255 = 0.04314 lies above it and goes through the power curve.
    const double low = 10.0 / 255.0 / 12.92;
    const double high = std::pow((11.0 / 255.0 + 0.055) / 1.055, 2.4);

    EXPECT_DOUBLE_EQ(Color(0xFF0A0A0A).relativeLuminance(), low);
    EXPECT_DOUBLE_EQ(Color(0xFF0B0B0B).relativeLuminance(), high);
    EXPECT_DOUBLE_EQ(kWhite.relativeLuminance(), 1.0);
    EXPECT_DOUBLE_EQ(kBlack.relativeLuminance(), 0.0);
    // A pure channel leaves only its own weight; the three weights add up to 1, which is why white
    // above reaches 1.0.
    EXPECT_NEAR(Color(0xFFFF0000).relativeLuminance(), 0.2126, 1e-12);
    EXPECT_NEAR(Color(0xFF00FF00).relativeLuminance(), 0.7152, 1e-12);
    EXPECT_NEAR(Color(0xFF0000FF).relativeLuminance(), 0.0722, 1e-12);
}

TEST(Color, RelativeLuminanceIgnoresAlpha)
{
    EXPECT_DOUBLE_EQ(Color(0x00FFFFFF).relativeLuminance(), 1.0);
}

TEST(ContrastRatio, SpansOneToTwentyOne)
{
    // (1.0 + 0.05) / (0.0 + 0.05) = 21. The lighter colour goes on top whichever argument it is,
    // so swapping them changes nothing.
    EXPECT_DOUBLE_EQ(contrastRatio(kWhite, kBlack), 21.0);
    EXPECT_DOUBLE_EQ(contrastRatio(kBlack, kWhite), 21.0);
    EXPECT_DOUBLE_EQ(contrastRatio(Color(0xFF3366CC), Color(0xFF3366CC)), 1.0);
}

TEST(ContrastRatio, JudgesATranslucentForegroundAfterCompositing)
{
    const Color halfWhite(0x80FFFFFF);
    const Color seen = Color::composite(halfWhite, kBlack);

    const double ratio = contrastRatio(halfWhite, kBlack);

    EXPECT_DOUBLE_EQ(ratio, contrastRatio(seen, kBlack));
    EXPECT_LT(ratio, 21.0);
    EXPECT_GT(ratio, 1.0);
}

TEST(ContrastRatio, TreatsTheGroundAsOpaque)
{
    EXPECT_DOUBLE_EQ(contrastRatio(kWhite, Color(0x00000000)), 21.0);
    // The ground's alpha 0x40 is dropped, leaving opaque black; a foreground of alpha 0 then
    // composites to that same black, and equal luminances give 1.
    EXPECT_DOUBLE_EQ(contrastRatio(Color(0x00FFFFFF), Color(0x40000000)), 1.0);
}

struct HslCase {
    quint32 color;
    double saturation;
    double lightness;
};

class HslTest : public ::testing::TestWithParam<HslCase> {};

TEST_P(HslTest, GivesStandardSaturationAndLightness)
{
    const HslCase &c = GetParam();

    const Color color(c.color);

    EXPECT_NEAR(color.hslSaturation(), c.saturation, 1e-9) << std::hex << c.color;
    EXPECT_NEAR(color.hslLightness(), c.lightness, 1e-9) << std::hex << c.color;
}

INSTANTIATE_TEST_SUITE_P(Color, HslTest,
                         ::testing::Values(HslCase{0xFF000000, 0.0, 0.0}, HslCase{0xFFFFFFFF, 0.0, 1.0},
                                           HslCase{0xFFFF0000, 1.0, 0.5},
                                           HslCase{0xFF808080, 0.0, 128.0 / 255.0},
                                           // r 0.2, g 0.4, b 0.6: L 0.4, S 0.4 / 0.8.
                                           HslCase{0xFF336699, 0.5, 0.4},
                                           // Light pink: L 0.9, S 0.2 / 0.2.
                                           HslCase{0xFFFFCCCC, 1.0, 0.9},
                                           // Alpha plays no part.
                                           HslCase{0x00336699, 0.5, 0.4}));

TEST(Color, ToQColorKeepsEveryChannel)
{
    const QColor color = Color(0x80123456).toQColor();

    EXPECT_EQ(color.alpha(), 0x80);
    EXPECT_EQ(color.red(), 0x12);
    EXPECT_EQ(color.green(), 0x34);
    EXPECT_EQ(color.blue(), 0x56);
    EXPECT_EQ(color.rgba(), 0x80123456u);
}

} // namespace
} // namespace vellumo
