/*
 * Paints each kind of background into a small image and checks single pixels or whole pictures
 * against values worked out by hand. Most tests go through paintBackground, which returns the
 * finished image; those on painter state and repainting use BackgroundPainter directly. Sample
 * points are chosen where the geometry fixes the colour, such as gradient ends, cell centres or
 * corners that no blob reaches. Where blobs or specks make single pixels hard to predict, the
 * tests compare two pictures or count pixels instead.
 */
#include "render/BackgroundPainter.h"

#include "PaintedBackground.h"

#include <QPainter>

#include <gtest/gtest.h>

#include <ostream>

namespace vellumo {
namespace {

using test::colorAt;
using test::colorMismatch;
using test::paintBackground;

constexpr QRgb kRed = 0xFFFF0000;
constexpr QRgb kGreen = 0xFF00FF00;
constexpr QRgb kBlue = 0xFF0000FF;

// Gives the expected colour of a translucent layer on a ground. A black veil of alpha 0x1A, 26 of
// 255, over pure red leaves 255 - 26 = 229 in the red channel.
QColor over(QRgb top, QRgb bottom)
{
    return Color::composite(Color(top), Color(bottom)).toQColor();
}

// A tall canvas on which no mesh blob reaches the corners: blob centres keep
// 0.15 w and 0.1 h from the edges, and no radius passes the width.
constexpr QSize kMeshCanvas{100, 1000};

// Angles are in turns with y pointing down, so 0.25 is straight down and not up. In an alignment,
// -1 and 1 are the edges and 0 the middle: in a 200 x 100 rectangle (-1, 1) is x = 100 - 100 = 0
// and y = 50 + 50 = 100. The small tolerance is for cosine and sine, which do not give an exact 0
// at a quarter turn.
TEST(BackgroundPainter, AlignmentForTurnsIsCosineAndSine)
{
    const QPointF right = BackgroundPainter::alignmentFor(0.0);
    const QPointF down = BackgroundPainter::alignmentFor(0.25);

    EXPECT_NEAR(right.x(), 1.0, 1e-12);
    EXPECT_NEAR(right.y(), 0.0, 1e-12);
    EXPECT_NEAR(down.x(), 0.0, 1e-12);
    EXPECT_NEAR(down.y(), 1.0, 1e-12);
    EXPECT_EQ(alignedPoint(QRectF(0, 0, 200, 100), {-1, 1}), QPointF(0, 100));
}

TEST(BackgroundPainter, SolidFillsTheCanvas)
{
    const QImage image = paintBackground(SolidBackground{Color(0xFF336699)}, {40, 80});

    for (QPointF at : {QPointF(0, 0), QPointF(0.5, 0.5), QPointF(0.99, 0.99)})
        EXPECT_EQ(colorMismatch(colorAt(image, at), QColor(0xFF336699), 0), "");
}

// Both points are fractions of the canvas, so the rows hold for any size.
struct DirectionCase {
    double angle;
    QPointF firstColourAt;
    QPointF lastColourAt;
};

void PrintTo(const DirectionCase &c, std::ostream *out)
{
    *out << "angle " << c.angle;
}

class GradientDirections : public testing::TestWithParam<DirectionCase> {};

// The angle names the side where the first colour lies, not the direction of travel: at angle 0
// the alignment is (1, 0), so red is at the right edge and blue at the left. The middle is half of
// each, (128, 0, 128), whatever the angle.
TEST_P(GradientDirections, RunFromAlignmentOfAngleToItsOpposite)
{
    const DirectionCase &c = GetParam();
    const GradientBackground gradient{{Color(kRed), Color(kBlue)}, GradientShape::linear, c.angle};

    const QImage image = paintBackground(gradient, {200, 400});

    EXPECT_EQ(colorMismatch(colorAt(image, c.firstColourAt), QColor(kRed), 6), "");
    EXPECT_EQ(colorMismatch(colorAt(image, c.lastColourAt), QColor(kBlue), 6), "");
    EXPECT_EQ(colorMismatch(colorAt(image, {0.5, 0.5}), QColor(128, 0, 128), 3), "");
}

INSTANTIATE_TEST_SUITE_P(BackgroundPainter, GradientDirections,
                         testing::Values(DirectionCase{0.0, {0.995, 0.5}, {0.0, 0.5}},
                                         DirectionCase{0.25, {0.5, 0.998}, {0.5, 0.0}},
                                         DirectionCase{0.5, {0.0, 0.5}, {0.995, 0.5}}));

class OneColourGradients : public testing::TestWithParam<GradientShape> {};

// A single colour gives a gradient no second stop to run to. Each shape must still fill the
// canvas, with tolerance 0, so no blending may shift the colour.
TEST_P(OneColourGradients, FillTheCanvasFlat)
{
    const GradientBackground gradient{{Color(0xFF4A8F2C)}, GetParam(), 0.35};

    const QImage image = paintBackground(gradient, {120, 260});

    for (QPointF at : {QPointF(0, 0), QPointF(0.5, 0.5), QPointF(0.99, 0.01), QPointF(0.99, 0.99)})
        EXPECT_EQ(colorMismatch(colorAt(image, at), QColor(0xFF4A8F2C), 0), "");
}

INSTANTIATE_TEST_SUITE_P(BackgroundPainter, OneColourGradients,
                         testing::Values(GradientShape::linear, GradientShape::radial, GradientShape::sweep));

TEST(BackgroundPainter, RadialGradientStartsAtUpperLeftCentreAndClampsOutside)
{
    const GradientBackground gradient{{Color(kRed), Color(kBlue)}, GradientShape::radial, 0.0};

    const QImage image = paintBackground(gradient, {200, 400});

    // Centre at alignment (-0.2, -0.45): (80, 110); radius 1.15 x 200 = 230.
    EXPECT_EQ(colorMismatch(image.pixelColor(80, 110), QColor(kRed), 3), "");
    // 115 pixels below the centre is half of the radius of 230, hence an even mix of the two
    // colours.
    EXPECT_EQ(colorMismatch(image.pixelColor(80, 110 + 115), QColor(128, 0, 128), 4), "");
    // The far corner is 119 across and 289 down from the centre, about 313 pixels away and beyond
    // the radius of 230, so the last colour continues there unchanged.
    EXPECT_EQ(colorMismatch(image.pixelColor(199, 399), QColor(kBlue), 0), "");
}

TEST(BackgroundPainter, SweepGradientTurnsClockwiseAndClosesItsSeam)
{
    const GradientBackground gradient{{Color(kRed), Color(kGreen), Color(kBlue)}, GradientShape::sweep, 0.0};

    const QImage image = paintBackground(gradient, {300, 300});

    // A quarter turn clockwise (straight down) lies three quarters of the way
    // from red to green; three quarters (straight up) a quarter of the way
    // from blue back to red.
    const QColor down = image.pixelColor(150, 290);
    const QColor up = image.pixelColor(150, 10);
    // The first colour is repeated at the end to close the circle, which puts red at 0, green at
    // 1/3, blue at 2/3 and red again at 1. A quarter turn is 0.25 x 3 = 0.75 of the way to green,
    // about 191 of 255, so 150 leaves room. Without the repeat, straight down would be an even mix
    // of red and green.
    EXPECT_GT(down.green(), 150);
    EXPECT_LT(down.blue(), 10);
    EXPECT_GT(up.blue(), 150);
    EXPECT_LT(up.green(), 10);
    // These two pixels lie just below and just above the seam at y 150. Without the closing red,
    // the upper one would be blue.
    EXPECT_EQ(colorMismatch(image.pixelColor(299, 152), QColor(kRed), 12), "");
    EXPECT_EQ(colorMismatch(image.pixelColor(299, 148), QColor(kRed), 12), "");
}

struct MeshGroundCase {
    QList<Color> colors;
    QRgb ground;
};

void PrintTo(const MeshGroundCase &c, std::ostream *out)
{
    *out << c.colors.size() << " colours";
}

class MeshGrounds : public testing::TestWithParam<MeshGroundCase> {};

// kMeshCanvas keeps the blobs away from the corners, so the two pixels show the ground and the
// black veil over it, nothing else. One and three colours use the first as ground, four and five
// the last; the rows cover both sides of that change.
TEST_P(MeshGrounds, GroundIsFirstBelowFourColoursElseLastUnderTheVeil)
{
    const MeshBackground mesh{GetParam().colors, 5};

    const QImage image = paintBackground(mesh, kMeshCanvas);

    const QColor expected = over(0x1A000000, GetParam().ground);
    EXPECT_EQ(colorMismatch(image.pixelColor(0, 0), expected, 1), "");
    EXPECT_EQ(colorMismatch(image.pixelColor(99, 999), expected, 1), "");
}

INSTANTIATE_TEST_SUITE_P(
    BackgroundPainter, MeshGrounds,
    testing::Values(MeshGroundCase{{Color(kRed)}, kRed},
                    MeshGroundCase{{Color(kRed), Color(kGreen), Color(kBlue)}, kRed},
                    MeshGroundCase{{Color(kRed), Color(kGreen), Color(kBlue), Color(0xFF808080)}, 0xFF808080},
                    MeshGroundCase{{Color(kRed), Color(kGreen), Color(kBlue), Color(kRed), Color(0xFFFFFF00)},
                                   0xFFFFFF00}));

// Two meshes that differ only in the red and green of one fully transparent
// colour: the ground fill is invisible either way, so the pictures differ
// exactly when that colour is also a blob (blobs replace its alpha).
struct MeshBlobCase {
    const char *name;
    // How many of the five colours the mesh gets, counted from the front.
    qsizetype count;
    // Index of the colour that is made transparent; it must be below count.
    qsizetype varied;
    bool isBlob;
};

void PrintTo(const MeshBlobCase &c, std::ostream *out)
{
    *out << c.name;
}

class MeshBlobColours : public testing::TestWithParam<MeshBlobCase> {};

// With three colours, index 0 is both ground and blob, so the pictures differ. With four, index 3
// is only the ground, and a transparent red ground looks the same as a transparent green one. With
// five, index 3 is a blob again and index 4 the ground.
TEST_P(MeshBlobColours, AllColoursBelowFourElseAllButTheLast)
{
    const MeshBlobCase &c = GetParam();
    QList<Color> first{Color(kRed), Color(kGreen), Color(kBlue), Color(0xFF808080), Color(0xFFFFFF00)};
    first.resize(c.count);
    QList<Color> second = first;
    first[c.varied] = Color(0x00FF0000);
    second[c.varied] = Color(0x0000FF00);

    const QImage a = paintBackground(MeshBackground{first, 9}, {120, 200});
    const QImage b = paintBackground(MeshBackground{second, 9}, {120, 200});

    EXPECT_EQ(a != b, c.isBlob) << c.name;
}

INSTANTIATE_TEST_SUITE_P(BackgroundPainter, MeshBlobColours,
                         testing::Values(MeshBlobCase{"three, first", 3, 0, true},
                                         MeshBlobCase{"three, last", 3, 2, true},
                                         MeshBlobCase{"four, last", 4, 3, false},
                                         MeshBlobCase{"five, fourth", 5, 3, true},
                                         MeshBlobCase{"five, last", 5, 4, false}));

// Seed 0 is tested as a seed like any other: it must not stand for a random choice, or the two
// drawings would differ.
TEST(BackgroundPainter, MeshSeedsAreDeterministicAndDistinct)
{
    const QList<Color> colors{Color(kRed), Color(kGreen), Color(kBlue)};

    const QImage seed0 = paintBackground(MeshBackground{colors, 0}, {120, 200});
    const QImage again = paintBackground(MeshBackground{colors, 0}, {120, 200});
    const QImage seed1 = paintBackground(MeshBackground{colors, 1}, {120, 200});

    EXPECT_EQ(seed0, again);
    EXPECT_NE(seed0, seed1);
}

TEST(BackgroundPainter, OverlappingMeshBlobsMixTheirColoursInsteadOfAddingThem)
{
    const MeshBackground mesh{{Color(kRed), Color(kGreen), Color(kBlue), Color(0xFF000000)}, 3};

    const QImage image = paintBackground(mesh, {300, 300});

    // Red, green and blue blobs over black meet in the middle: a mix of the
    // three has channels that sum to at most one full channel; summed, they
    // would run up towards white.
    const QColor centre = image.pixelColor(150, 150);
    EXPECT_GT(centre.red(), 10);
    EXPECT_GT(centre.green(), 10);
    EXPECT_GT(centre.blue(), 10);
    // The veil leaves about 0.9 of the light, so a true mix sums to at most 0.9 x 255 = 229.5; the
    // 3 allows one level of rounding in each channel. The black ground adds no light of its own.
    EXPECT_LE(centre.red() + centre.green() + centre.blue(), 0.9 * 255 + 3);
    EXPECT_EQ(centre.alpha(), 255);
}

struct LightMeshCase {
    const char *name;
    QList<Color> colors;
    qint64 seed;
};

void PrintTo(const LightMeshCase &c, std::ostream *out)
{
    *out << c.name;
}

class LightMeshes : public testing::TestWithParam<LightMeshCase> {};

// Where light blobs meet, adding them clipped to a flat plateau of white
// under the veil (0xE6E6E6); mixed, they keep their own shades.
TEST_P(LightMeshes, HaveNoFlatWhitePlateau)
{
    const LightMeshCase &c = GetParam();

    const QImage image = paintBackground(MeshBackground{c.colors, c.seed}, {270, 270});

    qint64 plateau = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QRgb p = image.pixel(x, y);
            // The comparison adds 1 for each matching pixel. 0xE5 is 229, what is left of full
            // white under a veil of alpha 26.
            plateau += qRed(p) >= 0xE5 && qGreen(p) >= 0xE5 && qBlue(p) >= 0xE5;
        }
    }
    // A few such pixels are allowed: 1% of 270 x 270 = 72,900 is 729.
    EXPECT_LT(plateau, image.width() * image.height() / 100);
}

INSTANTIATE_TEST_SUITE_P(
    BackgroundPainter, LightMeshes,
    testing::Values(
        LightMeshCase{
            "mesh 1", {Color(0xFF5B2DEE), Color(0xFFFF4D8D), Color(0xFF00D4FF), Color(0xFF120B2E)}, 1},
        LightMeshCase{
            "mesh 4", {Color(0xFFFFD3A5), Color(0xFFFD6585), Color(0xFFFFF1C1), Color(0xFF2B1220)}, 4},
        LightMeshCase{
            "mesh 5", {Color(0xFFE8ECF3), Color(0xFFC2D0E8), Color(0xFFFFFFFF), Color(0xFFD9E2F0)}, 5}));

struct PatternScaleCase {
    PatternKind kind;
    double scale;
    // Points in pixels, not fractions, that must show the ink; those in bare must show the
    // untouched ground.
    QList<QPoint> inked;
    QList<QPoint> bare;
};

void PrintTo(const PatternScaleCase &c, std::ostream *out)
{
    *out << toString(c.kind).toStdString() << " at scale " << c.scale;
}

class PatternScales : public testing::TestWithParam<PatternScaleCase> {};

// The cell is width / 26 x scale, so 520 / 26 = 20 pixels at scale 1. The point (9, 9) lies on a
// dot at scale 1, whose centre is (10, 10), but is bare at scale 2, where the first centre is (20,
// 20). The spacing has to grow, then, not just the dots.
TEST_P(PatternScales, CellIsAWidthTwentySixthTimesScale)
{
    const PatternScaleCase &c = GetParam();
    const PatternBackground pattern{Color(0xFF000000), Color(0xFFFFFFFF), c.kind, c.scale};

    const QImage image = paintBackground(pattern, {520, 520});

    // A line on a cell edge covers half of a pixel, which gives a grey of about 127, so the limit
    // of 100 accepts it. Bare points allow no trace of ink at all.
    for (QPoint at : c.inked)
        EXPECT_GT(qGray(image.pixel(at)), 100) << at.x() << "," << at.y();
    for (QPoint at : c.bare)
        EXPECT_EQ(image.pixel(at), 0xFF000000) << at.x() << "," << at.y();
}

// At 520 wide the cell is 20 at scale 1 and 40 at scale 2; dots sit at cell
// centres with a tenth of the cell as radius; one-pixel lines on the cell
// edges fall half on each neighbouring pixel.
INSTANTIATE_TEST_SUITE_P(
    BackgroundPainter, PatternScales,
    testing::Values(
        PatternScaleCase{PatternKind::dots, 1.0, {{9, 9}, {29, 29}, {509, 49}}, {{19, 19}, {15, 9}}},
        PatternScaleCase{PatternKind::dots, 2.0, {{19, 19}, {59, 19}}, {{9, 9}, {29, 29}, {39, 39}}},
        PatternScaleCase{PatternKind::grid, 1.0, {{20, 7}, {7, 40}}, {{10, 7}, {30, 33}}},
        PatternScaleCase{PatternKind::grid, 2.0, {{40, 7}, {7, 80}}, {{20, 7}, {7, 20}, {60, 33}}},
        PatternScaleCase{PatternKind::diagonal, 1.0, {{30, 10}, {55, 15}}, {{40, 10}, {25, 40}}},
        PatternScaleCase{PatternKind::diagonal, 2.0, {{50, 10}, {90, 10}}, {{30, 10}, {70, 10}}}));

// A file may hold any scale or blur; the drawing stays bounded in time and
// memory by drawing as at the nearest bounded value.
TEST(BackgroundPainter, ExtremeScaleAndBlurDrawAsTheirBounds)
{
    QImage shot(60, 120, QImage::Format_ARGB32_Premultiplied);
    shot.fill(QColor(kBlue));
    // The temporary painter ends with this statement, so the drawing is finished before the image
    // is used.
    QPainter(&shot).fillRect(0, 0, 30, 120, QColor(kRed));
    auto dots = [](double scale) {
        return PatternBackground{Color(0xFF000000), Color(0xFFFFFFFF), PatternKind::dots, scale};
    };

    // At 260 wide a scale of 1e-9 would give cells of 1e-8 pixels, and far too many dots to draw.
    // The lower bound of 0.25 gives 10 x 0.25 = 2.5 pixels.
    const QImage tinyScale = paintBackground(dots(1e-9), {260, 400});
    const QImage hugeBlur = paintBackground(BlurredShotBackground{1e9, Color(0x00000000)}, {100, 200}, &shot);

    EXPECT_EQ(tinyScale, paintBackground(dots(0.25), {260, 400}));
    EXPECT_EQ(hugeBlur, paintBackground(BlurredShotBackground{200, Color(0x00000000)}, {100, 200}, &shot));
}

// The curve in row 1 is y = 28 + 9 sin(πx / 20), which gives 37 at x 10 and 19 at x 30. The two
// bare points are the same columns at the opposite heights, so a wave turned upside down fails.
TEST(BackgroundPainter, WavesFollowASineOfTheCell)
{
    const PatternBackground pattern{Color(0xFF000000), Color(0xFFFFFFFF), PatternKind::waves, 1.0};

    const QImage image = paintBackground(pattern, {520, 520});

    // Cell 20: row 1 rests at y 28 and swings by 9 at x 10 (sin π/2), x 30 (sin 3π/2).
    EXPECT_GT(qGray(image.pixel(10, 37)), 120);
    EXPECT_GT(qGray(image.pixel(30, 19)), 120);
    EXPECT_EQ(image.pixel(10, 19), 0xFF000000);
    EXPECT_EQ(image.pixel(30, 37), 0xFF000000);
}

TEST(BackgroundPainter, NoiseIgnoresScaleAndIsTheSameOnEveryRun)
{
    const PatternBackground fine{Color(0xFF221C2E), Color(0x80FFFFFF), PatternKind::noise, 1.0};
    PatternBackground coarse = fine;
    coarse.scale = 3.0;

    const QImage a = paintBackground(fine, {260, 400});
    const QImage b = paintBackground(coarse, {260, 400});

    EXPECT_EQ(a, b);
    // A noise kind that fell through to another pattern could also repeat itself and ignore the
    // scale; this rules out the dots.
    EXPECT_NE(a,
              paintBackground(PatternBackground{fine.color, fine.ink, PatternKind::dots, 1.0}, {260, 400}));
    qint64 specked = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            specked += a.pixel(x, y) != 0xFF221C2E ? 1 : 0;
    // 500 specks of one pixel, some overlapping, some split over pixels.
    EXPECT_GT(specked, 450);
    // A speck that straddles pixel edges touches at most four pixels, so 500 specks mark at most
    // 2000.
    EXPECT_LT(specked, 2100);
}

// The tint here is a strong red, so it would show at once if it were laid over the fallback grey.
TEST(BackgroundPainter, BlurredShotWithoutImageIsFlatDarkGreyWithoutTint)
{
    const QImage image = paintBackground(BlurredShotBackground{60.0, Color(0xCCFF0000)}, {90, 180});

    for (QPointF at : {QPointF(0, 0), QPointF(0.5, 0.5), QPointF(0.99, 0.99)})
        EXPECT_EQ(colorMismatch(colorAt(image, at), QColor(0xFF15161A), 0), "");
}

// The tint's alpha 0x66 is 102 of 255, or 0.4, so 0.6 of the shot is left: (32, 160, 96) becomes
// about (19, 96, 58). The corners matter most, as a blur there could draw in transparent pixels
// from outside the picture and thin the colour.
TEST(BackgroundPainter, BlurredShotCoversTheCanvasToItsEdgesUnderTheTint)
{
    QImage shot(200, 400, QImage::Format_ARGB32_Premultiplied);
    shot.fill(QColor(0xFF20A060));
    const BlurredShotBackground background{60.0, Color(0x66000000)};

    const QImage image = paintBackground(background, {200, 400}, &shot);

    const QColor expected = over(0x66000000, 0xFF20A060);
    for (QPoint at : {QPoint(0, 0), QPoint(199, 0), QPoint(0, 399), QPoint(199, 399), QPoint(100, 200)})
        EXPECT_EQ(colorMismatch(image.pixelColor(at), expected, 3), "") << at.x() << "," << at.y();
}

TEST(BackgroundPainter, BlurredShotBlursWithSigmaRelativeToWidth)
{
    QImage shot(400, 800, QImage::Format_ARGB32_Premultiplied);
    shot.fill(QColor(kBlue));
    {
        // The block ends the painter before the image is handed on for drawing.
        QPainter painter(&shot);
        painter.fillRect(0, 0, 200, 800, QColor(kRed));
    }
    const BlurredShotBackground background{100.0, Color(0x00000000)};

    const QImage image = paintBackground(background, {200, 400}, &shot);

    // Sigma is 20: the seam is an even mix, two sigmas away it is nearly pure.
    const QColor seam = image.pixelColor(100, 200);
    // The shot is drawn at half its size, so its seam at x 200 falls at x 100. Pixel 100 has its
    // centre half a pixel to the right of it, so red and blue are close but not equal.
    EXPECT_NEAR(seam.red(), seam.blue(), 24);
    // 40 pixels from the seam is two sigmas, where a Gaussian leaves about 2% of the other colour:
    // red is near 249, above the limit of 230.
    EXPECT_GT(image.pixelColor(60, 200).red(), 230);
    EXPECT_GT(image.pixelColor(140, 200).blue(), 230);
    // The picture reaches 2.5 sigma past the corner: at most a trace of the
    // transparent margin beyond it blurs in.
    EXPECT_GE(image.pixelColor(0, 0).alpha(), 250);
}

struct EmptyColoursCase {
    const char *name;
    Background background;
    QRgb expected;
};

void PrintTo(const EmptyColoursCase &c, std::ostream *out)
{
    *out << c.name;
}

class EmptyColourLists : public testing::TestWithParam<EmptyColoursCase> {};

// An empty list must not be indexed for a ground or a stop. Tolerance 0 also shows that the mesh
// fallback has no veil, which would take 0x11 from 17 to about 15. A pattern scale of 0 draws no
// pattern, unlike a tiny positive scale, which is raised to 0.25.
TEST_P(EmptyColourLists, DrawADarkGroundOrTheBaseAlone)
{
    const EmptyColoursCase &c = GetParam();

    const QImage image = paintBackground(c.background, {80, 160});

    for (QPointF at : {QPointF(0, 0), QPointF(0.5, 0.5), QPointF(0.99, 0.99)})
        EXPECT_EQ(colorMismatch(colorAt(image, at), QColor(c.expected), 0), "") << c.name;
}

INSTANTIATE_TEST_SUITE_P(
    BackgroundPainter, EmptyColourLists,
    testing::Values(
        EmptyColoursCase{"gradient", GradientBackground{{}, GradientShape::radial, 0.0}, 0xFF111111},
        EmptyColoursCase{"mesh", MeshBackground{{}, 4}, 0xFF111111},
        EmptyColoursCase{"decorated",
                         test::decoration(SolidBackground{Color(0xFF204080)}, DecorKind::blobs, {}),
                         0xFF204080},
        EmptyColoursCase{"pattern of scale 0",
                         PatternBackground{Color(0xFF303030), Color(0xFFFFFFFF), PatternKind::grid, 0.0},
                         0xFF303030}));

TEST(BackgroundPainter, LeavesThePainterAsItFoundIt)
{
    QImage canvas(100, 200, QImage::Format_ARGB32_Premultiplied);
    // Declared after the canvas, so it is destroyed first; a painter must not outlive the image it
    // draws on.
    QPainter painter(&canvas);
    painter.translate(3, 4);
    // Position and opacity are set to unusual values, so that a paint which resets them to
    // defaults, instead of restoring them, is noticed.
    painter.setOpacity(0.5);
    const QTransform before = painter.worldTransform();
    const DecoratedBackground decorated{MeshBackground{{Color(kRed), Color(kBlue)}, 1},
                                        DecorKind::bands,
                                        {Color(kGreen)},
                                        1.0,
                                        0,
                                        0.8,
                                        true,
                                        {0.1, 0.2}};

    BackgroundPainter(decorated, nullptr).paint(painter, {100, 200});

    EXPECT_EQ(painter.worldTransform(), before);
    EXPECT_EQ(painter.opacity(), 0.5);
    EXPECT_EQ(painter.compositionMode(), QPainter::CompositionMode_SourceOver);
    EXPECT_FALSE(painter.hasClipping());
}

TEST(BackgroundPainter, RepaintsOnlyWhenBackgroundOrImageIdentityChanges)
{
    const Background background = SolidBackground{Color(0xFF101010)};
    // Equal in value but built separately, so it shares nothing with the first and counts as a
    // change. That keeps the check cheap: contents are not compared, at the price of a needless
    // repaint now and then.
    const Background sameValueAgain = SolidBackground{Color(0xFF101010)};
    const QImage shot(4, 4, QImage::Format_ARGB32_Premultiplied);
    // Same size and format as the first image, and the pixels of both are left unset, so only
    // identity can tell them apart.
    const QImage otherShot(4, 4, QImage::Format_ARGB32_Premultiplied);
    // A QImage copy shares its data until one side is written to, so it counts as the same image
    // although its address differs.
    const QImage shotCopy = shot;

    const BackgroundPainter previous(background, &shot);

    EXPECT_FALSE(BackgroundPainter(background, &shot).shouldRepaint(previous));
    EXPECT_FALSE(BackgroundPainter(background, &shotCopy).shouldRepaint(previous));
    EXPECT_TRUE(BackgroundPainter(sameValueAgain, &shot).shouldRepaint(previous));
    EXPECT_TRUE(BackgroundPainter(background, &otherShot).shouldRepaint(previous));
    EXPECT_TRUE(BackgroundPainter(background, nullptr).shouldRepaint(previous));
    // No image on either side is no change.
    EXPECT_FALSE(
        BackgroundPainter(background, nullptr).shouldRepaint(BackgroundPainter(background, nullptr)));
}

} // namespace
} // namespace vellumo
