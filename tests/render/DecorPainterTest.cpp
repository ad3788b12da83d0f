/*
 * Paints decorated backgrounds into images and checks the pixels read back. For each kind, a probe
 * function turns fractions of the canvas into pixel positions with expected colours, and a
 * parameterised test compares them with the painted picture. For sparkles and dots the probe
 * function replays the seeded random draws, so it depends on the painter's draw order and breaks
 * when that changes. The remaining tests compare whole pictures (preview against export size, one
 * seed against another, decorated against bare base) or check flip, shift, opacity and scale at
 * chosen points.
 */
#include "render/DecorPainter.h"

#include "render/SeededRandom.h"

#include "PaintedBackground.h"

#include <QTransform>

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <numbers>
#include <ostream>

namespace vellumo {
namespace {

using test::colorAt;
using test::colorMismatch;
using test::paintBackground;

constexpr QSize kPhone{300, 650};
constexpr QSize kExport{1290, 2796};
constexpr double kPi = std::numbers::pi;

const QList<Color> kFourColours{Color(0xFFFF0000), Color(0xFF00FF00), Color(0xFF0000FF), Color(0xFFFFFF00)};

// The four default colours all differ, so a shape painted in its neighbour's colour fails its
// probe. The black base must stay equal to kBase.
Background decorated(DecorKind kind, qint64 seed, QList<Color> colors = kFourColours)
{
    DecoratedBackground decorated =
        test::decoration(SolidBackground{Color(0xFF000000)}, kind, std::move(colors));
    decorated.seed = seed;
    return decorated;
}

QColor pick(int i)
{
    return kFourColours[i % kFourColours.size()].toQColor();
}

struct Probe {
    QPointF at; // canvas pixels
    QColor expected;
    int tolerance = 2;
};

struct KindCase {
    const char *name;
    DecorKind kind;
    qint64 seed;
    // The probes for a canvas w wide and h high, with s = 1.
    std::function<QList<Probe>(double w, double h)> probes;
};

void PrintTo(const KindCase &c, std::ostream *out)
{
    *out << c.name;
}

const QColor kBase(0xFF000000);

QList<Probe> blobProbes(double w, double h)
{
    return {{{0.02 * w, 0.06 * h}, pick(0)},
            {{0.98 * w, 0.2 * h}, pick(1)},
            {{0.04 * w, 0.95 * h}, pick(2)},
            {{0.96 * w, 0.8 * h}, pick(3)},
            {{0.5 * w, 0.5 * h}, kBase}};
}

QList<Probe> waveProbes(double w, double h)
{
    return {{{0.5 * w, 0.98 * h}, pick(0)}, {{0.03 * w, 0.55 * h}, kBase}, {{0.97 * w, 0.55 * h}, pick(0)}};
}

QList<Probe> bandProbes(double w, double h)
{
    // The bands run along the x axis of a frame centred on the page and turned by -0.42 rad;
    // mapping a point turns it first, then moves it. Bands sit 2.1 b apart, so 1.05 b is the
    // middle of a gap. At 300 x 650 the third probe's extra 0.2 w along its band brings it to x =
    // 299.4, read as column 299, the last one.
    const double b = 0.17 * h;
    const QTransform band = QTransform::fromTranslate(w / 2, h / 2).rotateRadians(-0.42);
    return {{band.map(QPointF(0, -2.1 * b)), pick(0)},
            {band.map(QPointF(0, 0)), pick(1)},
            {band.map(QPointF(0.2 * w, 2.1 * b)), pick(2)},
            {band.map(QPointF(0, 1.05 * b)), kBase}};
}

QList<Probe> arcProbes(double w, double h)
{
    const QPointF centre(0.18 * w, 0.82 * h);
    const double radius = 0.62 * w;
    auto on = [&](double angle) { return centre + radius * QPointF(std::cos(angle), std::sin(angle)); };
    return {{on(0.0), pick(0)}, {on(-1.0), pick(0)}, {on(0.4), pick(0)}, {on(-1.4), kBase}, {centre, kBase}};
}

// Replays the generator in the documented draw order: x, y, radius.
QList<Probe> sparkleProbes(double w, double h)
{
    SeededRandom random(7);
    QList<QPointF> centres;
    QList<double> radii;
    for (int i = 0; i < 7; ++i) {
        // Each draw gets its own statement because C++ leaves the evaluation order of function
        // arguments open: two draws inside QPointF(...) could swap x and y. A draw of 0.5 at w =
        // 300 gives x = (0.06 + 0.44) * 300 = 150.
        const double x = (0.06 + 0.88 * random.next()) * w;
        const double y = (0.04 + 0.92 * random.next()) * h;
        centres << QPointF(x, y);
        radii << (0.02 + 0.045 * random.next()) * w;
    }
    QList<Probe> probes;
    for (int i = 0; i < 7; ++i) {
        // Later sparkles are painted over earlier ones, so a centre within a later one's radius
        // may show the wrong colour and gets no probe. The last sparkle has no later one, so the
        // list is never empty.
        bool coveredLater = false;
        for (int j = i + 1; j < 7; ++j)
            coveredLater |= QLineF(centres[i], centres[j]).length() < radii[j];
        if (!coveredLater)
            probes << Probe{centres[i], pick(i)};
    }
    return probes;
}

// Replays the generator in the documented draw order: each group's row
// offset, then the radius of each of its six dots.
QList<Probe> dotProbes(double w, double h)
{
    SeededRandom random(5);
    const QPointF anchors[] = {{0.84, 0.3}, {0.02, 0.56}, {0.84, 0.7}};
    QList<Probe> probes;
    for (int g = 0; g < 3; ++g) {
        const double y0 = (anchors[g].y() + (random.next() - 0.5) * 0.06) * h;
        const double unit = 0.028 * w;
        for (int j = 0; j < 6; ++j) {
            const QPointF centre(anchors[g].x() * w + (j % 3) * 3.2 * unit, y0 + (j / 3) * 3.2 * unit);
            // Drawn even for a dot that gets no probe, since skipping a draw would shift the later
            // radii and row offsets. At w = 300 the unit is 8.4, so the third column of an 0.84
            // anchor sits at 252 + 53.8 = 305.8, off the page.
            const double radius = (0.72 + 0.5 * random.next()) * unit;
            if (centre.x() < w)
                probes << Probe{centre + QPointF(0.0, 0.6 * radius), pick(g), 8};
        }
        // The middle of four dots is 1.6 * sqrt(2) = 2.26 units from their centres, and even a
        // draw of 1 gives a radius of just 1.22 units, so the base must show here.
        probes << Probe{{anchors[g].x() * w + 1.6 * unit, y0 + 1.6 * unit}, kBase};
    }
    return probes;
}

QList<Probe> burstProbes(double w, double h)
{
    const QPointF centre(0.98 * w, 0.02 * h);
    auto ray = [&](double angle, double r) {
        return centre + r * w * QPointF(std::cos(angle), std::sin(angle));
    };
    // Eight steps take the rays from 0.52 pi to 0.98 pi. 0.52 + 4 * 0.0575 = 0.75, so the two
    // probes at 0.75 pi lie on the middle ray's line, before its inner end and past its outer end,
    // while 4.5 steps falls between two rays.
    const double step = 0.46 * kPi / 8;
    return {{ray(0.52 * kPi, 0.2), pick(0)},  {ray(0.52 * kPi + 4 * step, 0.25), pick(0)},
            {ray(0.98 * kPi, 0.15), pick(0)}, {ray(0.52 * kPi + 4.5 * step, 0.28), kBase},
            {ray(0.75 * kPi, 0.04), kBase},   {ray(0.75 * kPi, 0.33), kBase}};
}

QList<Probe> ringProbes(double w, double h)
{
    const QPointF centre(0.95 * w, 0.9 * h);
    return {{centre - QPointF(0.32 * w, 0), pick(0)},
            {centre - QPointF(0, 0.64 * w), pick(0)},
            {centre - QPointF(0.24 * w, 0), kBase},
            {centre, kBase}};
}

QList<Probe> glowProbes(double w, double h)
{
    return {{{0.1 * w, 0.12 * h}, Color::composite(Color(0xBFFF0000), Color(0xFF000000)).toQColor(), 3},
            {{0.92 * w, 0.84 * h}, Color::composite(Color(0xBF00FF00), Color(0xFF000000)).toQColor(), 3}};
}

// Points at fractions (fx, fy) of each leaf's own unturned rectangle, chosen
// where no later leaf covers them.
QList<Probe> leafProbes(double w, double h)
{
    // Takes a point in the leaf's own rectangle, turns it about the anchor and then moves it
    // there. First leaf at 300 x 650: (0.5 * 210, 0.28 * 357.5) = (105, 100.1) turned by -0.35
    // becomes (133, 58), and from the anchor (-30, 455) it lands on (103, 513).
    auto onLeaf = [&](QPointF anchor, double wf, double hf, double angle, double fx, double fy) {
        return QTransform::fromTranslate(anchor.x() * w, anchor.y() * h)
            .rotateRadians(angle)
            .map(QPointF(fx * wf * w, fy * hf * h));
    };
    return {{onLeaf({-0.1, 0.7}, 0.7, 0.55, -0.35, 0.5, 0.28), pick(0)},
            {onLeaf({0.55, 0.78}, 0.62, 0.45, 0.4, 0.25, 0.25), pick(1)},
            {onLeaf({0.1, 0.9}, 0.55, 0.3, 0.15, 0.25, 0.25), pick(2)},
            {{0.9 * w, 0.6 * h}, kBase},
            {{0.5 * w, 0.3 * h}, kBase}};
}

class DecorKinds : public testing::TestWithParam<KindCase> {};

TEST_P(DecorKinds, DrawTheirShapesWhereTheAnchorsAndDrawsPutThem)
{
    const KindCase &c = GetParam();

    const QImage image = paintBackground(decorated(c.kind, c.seed), kPhone);

    const QList<Probe> probes = c.probes(kPhone.width(), kPhone.height());
    // An empty list would let the loop below pass without having checked a pixel.
    ASSERT_FALSE(probes.isEmpty());
    for (const Probe &probe : probes) {
        const QPoint pixel = probe.at.toPoint();
        EXPECT_EQ(colorMismatch(image.pixelColor(pixel), probe.expected, probe.tolerance), "")
            << c.name << " at " << pixel.x() << "," << pixel.y();
    }
}

// sparkleProbes and dotProbes construct their generators with 7 and 5, so the seeds in those rows
// must change together with them. DecorKindsAtTwoSizes reuses the rows but takes only the kind and
// the name.
const KindCase kKindCases[] = {
    {"blobs", DecorKind::blobs, 3, blobProbes},
    {"wave", DecorKind::wave, 0, waveProbes},
    {"bands", DecorKind::bands, 0, bandProbes},
    {"arc", DecorKind::arc, 0, arcProbes},
    {"sparkles", DecorKind::sparkles, 7, sparkleProbes},
    {"dots", DecorKind::dots, 5, dotProbes},
    {"burst", DecorKind::burst, 0, burstProbes},
    {"rings", DecorKind::rings, 0, ringProbes},
    {"glow", DecorKind::glow, 4, glowProbes},
    {"leaves", DecorKind::leaves, 0, leafProbes},
};

INSTANTIATE_TEST_SUITE_P(DecorPainter, DecorKinds, testing::ValuesIn(kKindCases),
                         [](const auto &info) { return std::string(info.param.name); });

class DecorKindsAtTwoSizes : public testing::TestWithParam<KindCase> {};

TEST_P(DecorKindsAtTwoSizes, LookTheSameAtPreviewAndExportSize)
{
    // Both sizes share one seed, so the pictures may differ through size alone. 1290 / 300 and
    // 2796 / 650 are both about 4.3, so the pages have nearly the same shape.
    const Background background = decorated(GetParam().kind, 12);

    const QImage preview = paintBackground(background, kPhone);
    const QImage exported = paintBackground(background, kExport);

    const test::Downscaled difference = test::compareDownscaled(exported, preview, 0xFF000000);
    EXPECT_LT(difference.meanDifference, 0.5);
    EXPECT_LT(difference.shareOfMarksOff, 0.1);
}

INSTANTIATE_TEST_SUITE_P(DecorPainter, DecorKindsAtTwoSizes, testing::ValuesIn(kKindCases),
                         [](const auto &info) { return std::string(info.param.name); });

TEST(DecorPainter, TwoDecorationLayersLookTheSameAtPreviewAndExportSize)
{
    DecoratedBackground wave =
        test::decoration(SolidBackground{Color(0xFFFA8A06)}, DecorKind::wave, {Color(0xFFFEE0A8)});
    wave.shift = {0.0, 0.1};
    DecoratedBackground sparkles = test::decoration(wave, DecorKind::sparkles, {Color(0xFFFFFFFF)});
    sparkles.scale = 0.5;
    sparkles.seed = 7;
    sparkles.flip = true;
    sparkles.shift = {0.05, 0.0};

    const QImage preview = paintBackground(sparkles, kPhone);
    const QImage exported = paintBackground(sparkles, kExport);

    const test::Downscaled difference = test::compareDownscaled(exported, preview, 0xFFFA8A06);
    EXPECT_LT(difference.meanDifference, 0.5);
    EXPECT_LT(difference.shareOfMarksOff, 0.1);
}

class SeededKinds : public testing::TestWithParam<DecorKind> {};

// Painting seed 0 twice catches state carried over from one paint to the next, as well as draws
// that don't come from the seed.
TEST_P(SeededKinds, SameSeedSamePictureOtherSeedOtherPicture)
{
    const DecorKind kind = GetParam();

    const QImage seed0 = paintBackground(decorated(kind, 0), kPhone);
    const QImage again = paintBackground(decorated(kind, 0), kPhone);
    const QImage seed1 = paintBackground(decorated(kind, 1), kPhone);

    EXPECT_EQ(seed0, again);
    EXPECT_NE(seed0, seed1);
}

INSTANTIATE_TEST_SUITE_P(DecorPainter, SeededKinds,
                         testing::Values(DecorKind::blobs, DecorKind::sparkles, DecorKind::dots,
                                         DecorKind::glow));

struct PlacementCase {
    const char *name;
    bool flip;
    QPointF shift;
    QList<QPointF> onWave;  // fractions of the canvas
    QList<QPointF> offWave; // fractions of the canvas
};

void PrintTo(const PlacementCase &c, std::ostream *out)
{
    *out << c.name;
}

class WavePlacements : public testing::TestWithParam<PlacementCase> {};

// The wave rises from 0.62 h at the left edge to 0.46 h at the right one.
TEST_P(WavePlacements, FlipMirrorsAboutTheCentreAndShiftMovesInScreenDirection)
{
    const PlacementCase &c = GetParam();
    DecoratedBackground background =
        test::decoration(SolidBackground{Color(0xFF000000)}, DecorKind::wave, {Color(0xFFFFFFFF)});
    // With both set, the flip comes first and the shift isn't mirrored. In the "flipped and
    // shifted" row, (0.15, 0.55) reads the flipped wave at 0.05, which is the plain wave at 0.95,
    // near its high end, so it is white.
    background.flip = c.flip;
    background.shift = c.shift;

    const QImage image = paintBackground(background, kPhone);

    for (QPointF at : c.onWave)
        EXPECT_EQ(colorMismatch(colorAt(image, at), Qt::white), "")
            << c.name << " " << at.x() << "," << at.y();
    for (QPointF at : c.offWave)
        EXPECT_EQ(colorMismatch(colorAt(image, at), Qt::black), "")
            << c.name << " " << at.x() << "," << at.y();
}

// In "shifted down" the right end of the edge moves from 0.46 to 0.66, so 0.6 there is black. In
// "shifted up" the wave rises by 0.08, yet 0.995 must still be white, which takes a wave that
// extends below the page.
INSTANTIATE_TEST_SUITE_P(
    DecorPainter, WavePlacements,
    testing::Values(PlacementCase{"plain", false, {}, {{0.97, 0.55}, {0.03, 0.9}}, {{0.03, 0.55}}},
                    PlacementCase{"flipped", true, {}, {{0.03, 0.55}, {0.97, 0.9}}, {{0.97, 0.55}}},
                    // Edges on the page's edges stay there: the wave reaches past them.
                    PlacementCase{"shifted", false, {0.1, 0.0}, {{0.15, 0.9}, {0.05, 0.9}}, {{0.05, 0.55}}},
                    PlacementCase{"flipped and shifted",
                                  true,
                                  {0.1, 0.0},
                                  {{0.15, 0.55}, {0.15, 0.9}, {0.05, 0.9}},
                                  {{0.05, 0.4}, {0.97, 0.5}}},
                    PlacementCase{"shifted down", false, {0.0, 0.2}, {{0.5, 0.9}}, {{0.97, 0.6}}},
                    PlacementCase{
                        "shifted up", false, {0.0, -0.08}, {{0.5, 0.995}, {0.03, 0.995}}, {{0.03, 0.5}}}));

struct OpacityCase {
    double opacity;
    QColor insideWave;
};

void PrintTo(const OpacityCase &c, std::ostream *out)
{
    *out << "opacity " << c.opacity;
}

class DecorOpacities : public testing::TestWithParam<OpacityCase> {};

TEST_P(DecorOpacities, ScaleTheDecorationOverTheBase)
{
    const OpacityCase &c = GetParam();
    const Background base =
        GradientBackground{{Color(0xFF102030), Color(0xFF304050)}, GradientShape::linear, 0.25};
    DecoratedBackground background = test::decoration(base, DecorKind::wave, {Color(0xFFFF0000)});
    background.opacity = c.opacity;

    const QImage image = paintBackground(background, kPhone);

    EXPECT_EQ(colorMismatch(colorAt(image, {0.5, 0.97}), c.insideWave, 3), "");
    const QImage baseAlone = paintBackground(base, kPhone);
    EXPECT_EQ(image.copy(0, 0, kPhone.width(), kPhone.height() / 3),
              baseAlone.copy(0, 0, kPhone.width(), kPhone.height() / 3));
    if (c.opacity == 0.0) {
        EXPECT_EQ(image, baseAlone);
    }
}

// At opacity 0.5 each channel is the mean of the base and the red wave: (0x11 + 0xFF) / 2 = 0x88,
// while 0x21 / 2 rounds to 0x11 and 0x31 / 2 to 0x19.
INSTANTIATE_TEST_SUITE_P(DecorPainter, DecorOpacities,
                         testing::Values(OpacityCase{0.0, QColor(0x11, 0x21, 0x31)},
                                         OpacityCase{0.5, QColor(0x88, 0x11, 0x19)},
                                         OpacityCase{1.0, QColor(0xFF, 0x00, 0x00)}));

TEST(DecorPainter, ScaleGrowsSizesButNotPositions)
{
    const DecoratedBackground small =
        test::decoration(SolidBackground{Color(0xFF000000)}, DecorKind::rings, {Color(0xFFFFFFFF)});
    DecoratedBackground large = small;
    large.scale = 1.5;

    const QImage a = paintBackground(small, kPhone);
    const QImage b = paintBackground(large, kPhone);

    // First ring: radius 0.16 w = 48 at scale 1, 72 at scale 1.5, same centre.
    const QPoint centre(285, 585);
    // At scale 1 the first two rings lie at 48 and 96, so 72 is a gap; at 1.5 the first ring moves
    // out to 72 and leaves 48 empty. The centre is (0.95 w, 0.9 h) for both, so a scale that moved
    // it would make these offsets miss.
    EXPECT_GT(qGray(a.pixel(centre - QPoint(48, 0))), 200);
    EXPECT_EQ(qGray(a.pixel(centre - QPoint(72, 0))), 0);
    EXPECT_GT(qGray(b.pixel(centre - QPoint(72, 0))), 200);
    EXPECT_EQ(qGray(b.pixel(centre - QPoint(48, 0))), 0);
}

} // namespace
} // namespace vellumo
