/*
 * Checks extractPalette and distance, first on images of known colours and then on screenshots.
 * Fills test which colours count at all, bands test ranking, the removal of near duplicates and
 * the limit of five, and the fixtures test that expected hues survive in real pictures. Results
 * arrive as an ExtractedPalette, whose value and error text are read separately, because an image
 * without usable colours gives an empty list and not an error. The spacing tests rely on distance,
 * which has its own cases at the end.
 */
#include "services/PaletteExtractor.h"

#include "support/TestSupport.h"

#include <QColor>
#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

using namespace vellumo;
using namespace vellumo::PaletteExtractor;

namespace {

// The fill value is stored as given, alpha included, because Format_ARGB32 is not premultiplied;
// the alpha cases depend on that.
QImage filled(QRgb argb, QSize size = {90, 150})
{
    QImage image(size, QImage::Format_ARGB32);
    image.fill(argb);
    return image;
}

// Vertical bands of the given colours and widths on a 128-pixel-high image;
// widths are even, so the 64 x 64 reduction averages no two bands together.
QImage bands(const QList<QPair<QRgb, int>> &colorsAndWidths)
{
    int width = 0;
    for (const auto &band : colorsAndWidths)
        width += band.second;
    // A new QImage holds uninitialised pixels. The width is the sum of the bands, so the loop
    // below paints every column and no stray colour can reach the palette.
    QImage image(width, 128, QImage::Format_RGB32);
    QPainter painter(&image);
    int x = 0;
    for (const auto &[color, bandWidth] : colorsAndWidths) {
        painter.fillRect(QRect(x, 0, bandWidth, 128), QColor::fromRgba(color));
        x += bandWidth;
    }
    return image;
}

// Reduces the colours to packed ARGB numbers, so that a whole palette, order included, can be
// compared with a literal list.
QList<quint32> argbOf(const QList<Color> &colors)
{
    QList<quint32> values;
    for (const Color &color : colors)
        values.append(color.argb());
    return values;
}

QColor qColor(Color color)
{
    return QColor::fromRgba(color.argb());
}

} // namespace

// One solid fill and the exact palette it must give; an empty list means that the colour is
// filtered out. The name becomes part of the test name, so it must be unique and hold only
// letters, digits or underscores.
struct FillCase {
    const char *name;
    QRgb fill;
    QList<quint32> expected;
};

class PaletteOfAFill : public ::testing::TestWithParam<FillCase> {};

TEST_P(PaletteOfAFill, GivesTheExpectedColours)
{
    const QImage image = filled(GetParam().fill);

    const ExtractedPalette palette = extractPalette(image);

    EXPECT_TRUE(palette.errorText().isEmpty());
    EXPECT_EQ(argbOf(palette.value()), GetParam().expected);
}

// Lightness is the mean of the largest and smallest channel: 0xFF330000 gives (51 + 0) / 2 / 255 =
// 0.1, and 0xFF191919 gives 25 / 255, about 0.098. For alpha 128, red premultiplies to 255 * 128 /
// 255 = 128, hence the opaque 0xFF800000.
INSTANTIATE_TEST_SUITE_P(
    Fills, PaletteOfAFill,
    ::testing::Values(FillCase{"pureRed", 0xFFFF0000, {0xFFFF0000}}, FillCase{"white", 0xFFFFFFFF, {}},
                      FillCase{"black", 0xFF000000, {}}, FillCase{"transparent", 0x00000000, {}},
                      FillCase{"transparentRed", 0x00FF0000, {}},
                      FillCase{"midGrey", 0xFF808080, {0xFF808080}},
                      // Lightness exactly 0.1 counts; just below does not.
                      FillCase{"lightnessAtLowerBound", 0xFF330000, {0xFF330000}},
                      FillCase{"nearBlack", 0xFF191919, {}},
                      // 237 / 255 is under 0.93 and 238 / 255 above.
                      FillCase{"lightGrey", 0xFFEDEDED, {0xFFEDEDED}}, FillCase{"nearWhite", 0xFFEEEEEE, {}},
                      // Alpha under 128 is skipped; from 128 on the premultiplied colour counts.
                      FillCase{"alpha127", 0x7FFF0000, {}}, FillCase{"alpha128", 0x80FF0000, {0xFF800000}}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(PaletteExtractor, NullImageGivesNoColoursAndNoError)
{
    const ExtractedPalette palette = extractPalette(QImage());

    EXPECT_TRUE(palette.value().isEmpty());
    EXPECT_TRUE(palette.errorText().isEmpty());
}

TEST(PaletteExtractor, DropsTheSmallerOfTwoCloseColoursEvenWithNothingAfterIt)
{
    const QRgb blue = 0xFF2060C0;
    const QRgb nearBlue = 0xFF3070E0; // another bucket, distance about 0.07
    // Guards the test's own premise: were the two blues further apart than the limit, both would
    // rightly stay and the check below would prove nothing.
    ASSERT_LE(distance(Color(blue), Color(nearBlue)), 0.22);

    // Blue covers 96 of 128 columns, so it is the larger one and must come back unmixed with its
    // neighbour.
    const ExtractedPalette palette = extractPalette(bands({{blue, 96}, {nearBlue, 32}}));

    EXPECT_EQ(argbOf(palette.value()), QList<quint32>{blue});
}

TEST(PaletteExtractor, RanksSaturatedColourAboveALargerGrey)
{
    // 70 % grey against 30 % red: saturation outweighs the larger area.
    const QImage image = bands({{0xFF808080, 90}, {0xFFE02020, 38}});

    const ExtractedPalette palette = extractPalette(image);

    // Both colours stay because they differ by 96 in each channel, a distance of 96 / 255 or about
    // 0.38, well over 0.22. The extra parentheses keep the comma in the list from splitting the
    // macro's arguments.
    EXPECT_EQ(argbOf(palette.value()), (QList<quint32>{0xFFE02020, 0xFF808080}));
}

TEST(PaletteExtractor, KeepsAtMostFiveColoursFarEnoughApart)
{
    const QImage image = bands({{0xFFFF0000, 20},
                                {0xFF00C000, 18},
                                {0xFF0000FF, 16},
                                {0xFFFFFF00, 16},
                                {0xFF00FFFF, 14},
                                {0xFFFF00FF, 14},
                                {0xFF804000, 12},
                                {0xFF808080, 10}});

    const ExtractedPalette palette = extractPalette(image);

    // Eight bands go in, so exactly five proves that the limit applies; a bare upper bound would
    // also accept an empty palette, for which the pair loop checks nothing.
    ASSERT_EQ(palette.value().size(), 5);
    for (qsizetype i = 0; i < palette.value().size(); ++i)
        for (qsizetype j = i + 1; j < palette.value().size(); ++j)
            EXPECT_GT(distance(palette.value()[i], palette.value()[j]), 0.22) << i << ", " << j;
}

TEST(PaletteExtractor, ReadsTheWholeImageWhateverItsAspect)
{
    // A wide strip whose right end alone is green: the 64 x 64 reduction
    // stretches it, so the green still covers a quarter of the square.
    const QImage image = bands({{0xFF808080, 1536}, {0xFF10B040, 512}});

    // The strip is 2048 columns wide, so 32 of them shrink into one and the green fills 16 of the
    // 64.
    const ExtractedPalette palette = extractPalette(image);

    ASSERT_FALSE(palette.value().isEmpty());
    EXPECT_EQ(palette.value().first().argb(), 0xFF10B040u);
}

namespace {

// Gives the shorter way round the colour circle, from 0 to 180 degrees. For 355 and 4 it computes
// (351 + 540) % 360 - 180 = -9, hence 9. Adding 540 keeps the left side of % positive for any two
// hues.
int hueDifference(int a, int b)
{
    return std::abs((a - b + 540) % 360 - 180);
}

} // namespace

// A screenshot with the hues its palette must contain. The leading hue is checked against the
// first colour alone, the accents against the whole palette in any order.
struct FixtureCase {
    const char *file;
    int leadingHue; // degrees; -1 when the leading colour is not a hue
    QList<int> accentHues;
};

class PaletteOfAScreenshot : public ::testing::TestWithParam<FixtureCase> {};

TEST_P(PaletteOfAScreenshot, HoldsItsBrandAndAccentColours)
{
    const QImage screenshot(test::fixturePath(GetParam().file));
    // A fixture that fails to load must stop the test here, since a null image gives an empty
    // palette without an error.
    ASSERT_FALSE(screenshot.isNull());

    const ExtractedPalette palette = extractPalette(screenshot);

    ASSERT_FALSE(palette.value().isEmpty());
    if (GetParam().leadingHue >= 0) {
        const QColor leading = qColor(palette.value().first());
        EXPECT_LE(hueDifference(leading.hslHue(), GetParam().leadingHue), 15) << leading.name().toStdString();
        EXPECT_GT(leading.hslSaturationF(), 0.5) << leading.name().toStdString();
    }
    for (const int hue : GetParam().accentHues) {
        const bool found = std::any_of(palette.value().cbegin(), palette.value().cend(), [hue](Color color) {
            const QColor c = qColor(color);
            // QColor reports hue -1 for greys, which would lie only 1 degree from an accent hue of
            // 0; the saturation check keeps a grey from passing as red.
            return c.hslSaturationF() > 0.5 && hueDifference(c.hslHue(), hue) <= 15;
        });
        EXPECT_TRUE(found) << "no saturated colour near hue " << hue;
    }
}

// The dark finance screenshot's greens are dark and lie within 0.22 of its
// dark ground once averaged, so its palette shows the ground and the purple
// avatar, not the chart.
INSTANTIATE_TEST_SUITE_P(
    Fixtures, PaletteOfAScreenshot,
    ::testing::Values(FixtureCase{"food-brand-red.png", 4, {4, 37}},
                      FixtureCase{"finance-dark.png", -1, {261}}, FixtureCase{"mail-light.png", -1, {216}},
                      FixtureCase{"learning-colourful.png", 161, {161, 44, 0, 255, 84}}),
    [](const auto &info) {
        // Test names allow no dots or hyphens, so "food-brand-red.png" becomes "foodbrandred".
        return QString::fromLatin1(info.param.file).section('.', 0, 0).remove('-').toStdString();
    });

TEST(PaletteExtractor, ColourfulScreenshotGivesFiveDistinctOpaqueColours)
{
    const QImage screenshot(test::fixturePath("learning-colourful.png"));

    const ExtractedPalette palette = extractPalette(screenshot);

    ASSERT_EQ(palette.value().size(), 5);
    for (qsizetype i = 0; i < palette.value().size(); ++i) {
        EXPECT_EQ(palette.value()[i].alpha8(), 255);
        for (qsizetype j = i + 1; j < palette.value().size(); ++j)
            EXPECT_GT(distance(palette.value()[i], palette.value()[j]), 0.22);
    }
}

struct DistanceCase {
    quint32 a;
    quint32 b;
    double expected;
};

class ColourDistance : public ::testing::TestWithParam<DistanceCase> {};

TEST_P(ColourDistance, WeighsChannelsByLuma)
{
    // Both orders are checked, because the distance must not depend on which colour comes first.
    EXPECT_NEAR(distance(Color(GetParam().a), Color(GetParam().b)), GetParam().expected, 1e-12);
    EXPECT_NEAR(distance(Color(GetParam().b), Color(GetParam().a)), GetParam().expected, 1e-12);
}

// The weights 0.3, 0.59 and 0.11 add up to 1, so black to white is exactly 1. The pair that
// differs only in alpha must give 0, as alpha takes no part.
INSTANTIATE_TEST_SUITE_P(Pairs, ColourDistance,
                         ::testing::Values(DistanceCase{0xFF000000, 0xFFFFFFFF, 1.0},
                                           DistanceCase{0xFF336699, 0xFF336699, 0.0},
                                           DistanceCase{0x00336699, 0xFF336699, 0.0},
                                           DistanceCase{0xFF000000, 0xFFFF0000, std::sqrt(0.3)},
                                           DistanceCase{0xFF000000, 0xFF00FF00, std::sqrt(0.59)},
                                           DistanceCase{0xFF000000, 0xFF0000FF, std::sqrt(0.11)}));
