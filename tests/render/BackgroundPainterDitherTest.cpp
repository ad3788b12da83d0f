// Smooth backgrounds (gradients, meshes, glows) drawn into 8 bits band: they
// step one level at a time in runs of identical pixels. Dithered, they do
// not, and stay within a level of the field.

#include "render/BackgroundPainter.h"

#include "PaintedBackground.h"

#include <QPainter>
#include <QRgba64>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <ostream>
#include <thread>

namespace vellumo {
namespace {

const QSize kExport(1290, 2796);
constexpr double kPreviewScale = 0.35;

// Graphite lit by a quiet teal glow, as a dark set draws it.
constexpr Color kGraphite{0xFF23282E};
const QList<Color> kGlowColours = {Color(0xFF1C7A75), kGraphite};

Background darkGlow(double opacity = 1.0)
{
    DecoratedBackground glow = test::decoration(SolidBackground{kGraphite}, DecorKind::glow, kGlowColours);
    glow.opacity = opacity;
    return glow;
}

Background gradient(GradientShape shape, QList<Color> colors, double angle = 0.35)
{
    GradientBackground gradient;
    gradient.colors = std::move(colors);
    gradient.shape = shape;
    gradient.angle = angle;
    return gradient;
}

// A smooth background, and where on the page (fractions of its width and
// height) its field changes along every row: banding shows there.
struct SmoothCase {
    const char *name;
    Background background;
    QRectF changing;
};

void PrintTo(const SmoothCase &c, std::ostream *out)
{
    *out << c.name;
}

const SmoothCase kSmooth[] = {
    // Right of the top-left glow's centre, well inside its rim.
    {"glow", darkGlow(), QRectF(0.2, 0.08, 0.4, 0.08)},
    {"fadedGlow", darkGlow(0.6), QRectF(0.2, 0.08, 0.4, 0.08)},
    // Right of the centre, at (0.4, 0.275) of the page.
    {"radial", gradient(GradientShape::radial, {Color(0xFF0B0D1A), Color(0xFF2E2466)}),
     QRectF(0.5, 0.25, 0.45, 0.05)},
    // From right to left.
    {"linear", gradient(GradientShape::linear, {Color(0xFF101820), Color(0xFF24384A)}, 0.0),
     QRectF(0.0, 0.4, 1.0, 0.05)},
    {"mesh", MeshBackground{{Color(0xFF2A1B5E), Color(0xFF0B3550), Color(0xFF0B0D1A)}, 4},
     QRectF(0.1, 0.3, 0.8, 0.1)},
};

QSize canvasFor(QSize page, double scale)
{
    return QSize(int(std::ceil(page.width() * scale)), int(std::ceil(page.height() * scale)));
}

// The page drawn at `scale` on a canvas just large enough.
QImage drawn(const Background &background, bool dithered, double scale = 1.0, QSize page = kExport)
{
    QImage image(canvasFor(page, scale), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.scale(scale, scale);
    BackgroundPainter(background, nullptr).dithered(dithered).paint(painter, QSizeF(page));
    return image;
}

// The field itself: the page drawn at 16 bits a channel, where nothing is
// quantised to 8 bits.
QImage field(const Background &background, double scale = 1.0, QSize page = kExport)
{
    QImage image(canvasFor(page, scale), QImage::Format_RGBA64_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.scale(scale, scale);
    BackgroundPainter(background, nullptr).paint(painter, QSizeF(page));
    return image;
}

// How far apart two pixels of the field are, in 8-bit levels of the channel
// that differs most.
double levelsApart(QRgba64 a, QRgba64 b)
{
    return std::max({std::abs(a.red() - b.red()), std::abs(a.green() - b.green()),
                     std::abs(a.blue() - b.blue())}) /
           257.0;
}

// The longest band along a row of `area`: a run of identical pixels across
// which the field changes by half a level or more. (Where the field stays
// flat, identical pixels are right.)
int longestBand(const QImage &image, const QImage &exact, const QRect &area)
{
    int longest = 0;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        const auto *line = reinterpret_cast<const QRgb *>(image.constScanLine(y));
        const auto *values = reinterpret_cast<const QRgba64 *>(exact.constScanLine(y));
        int start = area.left();
        for (int x = area.left() + 1; x <= area.right() + 1; ++x) {
            if (x <= area.right() && line[x] == line[start])
                continue;
            if (levelsApart(values[start], values[x - 1]) >= 0.5)
                longest = std::max(longest, x - start);
            start = x;
        }
    }
    return longest;
}

QRect pixelsOf(const QRectF &fractions, QSize size)
{
    return QRect(
        QPoint(int(fractions.left() * size.width()), int(fractions.top() * size.height())),
        QPoint(int(fractions.right() * size.width()) - 1, int(fractions.bottom() * size.height()) - 1));
}

// Drawn plainly, every case has bands at least kBandRun pixels long; dithered,
// none is longer than kDitheredRun, at export size and in the preview.
constexpr int kBandRun = 15;
constexpr int kDitheredRun = 12;

class DitheredSmoothBackgrounds : public ::testing::TestWithParam<SmoothCase> {};

TEST_P(DitheredSmoothBackgrounds, HaveNoBandsWhereThePlainDrawingHasThem)
{
    const SmoothCase &c = GetParam();
    const QImage exact = field(c.background);
    const QImage exactPreview = field(c.background, kPreviewScale);

    const QImage plain = drawn(c.background, false);
    const QImage dithered = drawn(c.background, true);
    const QImage preview = drawn(c.background, true, kPreviewScale);

    const QRect area = pixelsOf(c.changing, plain.size());
    EXPECT_GE(longestBand(plain, exact, area), kBandRun);
    EXPECT_LE(longestBand(dithered, exact, area), kDitheredRun);
    EXPECT_LE(longestBand(preview, exactPreview, pixelsOf(c.changing, preview.size())), kDitheredRun);
}

// The field drawn at 16 bits a channel is what the dither takes to 8 bits:
// no pixel is a level or more from it.
TEST_P(DitheredSmoothBackgrounds, StayWithinOneLevelOfTheField)
{
    const SmoothCase &c = GetParam();
    const QSize page(430, 932);
    const QImage exact = field(c.background, 1.0, page);

    const QImage dithered = drawn(c.background, true, 1.0, page);

    double worst = 0;
    for (int y = 0; y < page.height(); ++y) {
        const auto *values = reinterpret_cast<const QRgba64 *>(exact.constScanLine(y));
        for (int x = 0; x < page.width(); ++x) {
            const QRgb got = dithered.pixel(x, y);
            worst = std::max({worst, std::abs(qRed(got) - values[x].red() / 257.0),
                              std::abs(qGreen(got) - values[x].green() / 257.0),
                              std::abs(qBlue(got) - values[x].blue() / 257.0)});
        }
    }
    EXPECT_LT(worst, 1.0);
}

INSTANTIATE_TEST_SUITE_P(BackgroundPainter, DitheredSmoothBackgrounds, ::testing::ValuesIn(kSmooth),
                         [](const ::testing::TestParamInfo<SmoothCase> &info) { return info.param.name; });

// A horizontal gradient's value at every pixel is known: the dithered one
// is within a level of it, and averages to it over the pattern's cells.
TEST(BackgroundPainter, DitheredLinearGradientFollowsTheExactRamp)
{
    const QSize page(1024, 64);
    const Background ramp = gradient(GradientShape::linear, {Color(0xFF000000), Color(0xFF203040)}, 0.0);

    const QImage dithered = drawn(ramp, true, 1.0, page);

    // Angle 0 puts the first colour at the right, the last at the left.
    const auto exact = [&](int x, double last) { return last * (page.width() - (x + 0.5)) / page.width(); };
    double worst = 0;
    double worstMean = 0;
    constexpr int kCell = 4;
    for (int left = 0; left < page.width(); left += kCell) {
        double sum = 0;
        double exactSum = 0;
        for (int x = left; x < left + kCell; ++x) {
            for (int y = 0; y < page.height(); ++y) {
                const QRgb got = dithered.pixel(x, y);
                worst =
                    std::max({worst, std::abs(qRed(got) - exact(x, 0x20)),
                              std::abs(qGreen(got) - exact(x, 0x30)), std::abs(qBlue(got) - exact(x, 0x40))});
                sum += qBlue(got);
                exactSum += exact(x, 0x40);
            }
        }
        worstMean = std::max(worstMean, std::abs(sum - exactSum) / (kCell * page.height()));
    }
    // The engine's own ramp is within a sixth of a level of the exact one.
    EXPECT_LT(worst, 1.2);
    EXPECT_LT(worstMean, 0.25);
}

TEST(BackgroundPainter, DitheredPageDrawsTheSameBytesEveryTimeAndOnAnyThread)
{
    const QImage first = drawn(darkGlow(), true);

    const QImage again = drawn(darkGlow(), true);
    QImage elsewhere;
    std::thread([&elsewhere] { elsewhere = drawn(darkGlow(), true); }).join();

    EXPECT_EQ(again, first);
    EXPECT_EQ(elsewhere, first);
}

// A tiled renderer draws each tile into its own image, the page moved so the
// tile comes to its origin; a sheet draws the page at a place of its own.
// Either way the page's pixels are the ones it gets alone.
TEST(BackgroundPainter, DitheredPageGetsItsOwnPixelsInATileAndAtAnOffset)
{
    const QSize page(645, 1398);
    const QImage whole = drawn(darkGlow(), true, 1.0, page);
    const QRect tile(197, 403, 128, 96);
    const QPoint offset(13, 6);

    QImage tiled(tile.size(), QImage::Format_ARGB32_Premultiplied);
    tiled.fill(Qt::transparent);
    {
        QPainter painter(&tiled);
        painter.translate(-tile.topLeft());
        BackgroundPainter(darkGlow(), nullptr).dithered(true).paint(painter, QSizeF(page));
    }
    QImage sheet(page + QSize(offset.x(), offset.y()), QImage::Format_ARGB32_Premultiplied);
    sheet.fill(Qt::transparent);
    {
        QPainter painter(&sheet);
        painter.translate(offset);
        BackgroundPainter(darkGlow(), nullptr).dithered(true).paint(painter, QSizeF(page));
    }

    EXPECT_EQ(tiled, whole.copy(tile));
    EXPECT_EQ(sheet.copy(QRect(offset, page)), whole);
}

// Kinds without a smooth field, and any kind without the setting, draw as
// they always have.
TEST(BackgroundPainter, DitheringLeavesFlatKindsAndUnsetPagesAsTheyWere)
{
    const QSize page(300, 650);
    PatternBackground dots;
    dots.color = Color(0xFF1B2030);
    const Background flat[] = {
        SolidBackground{kGraphite}, dots,
        test::decoration(SolidBackground{kGraphite}, DecorKind::sparkles, kGlowColours)};
    for (const Background &background : flat)
        EXPECT_EQ(drawn(background, true, 1.0, page), test::paintBackground(background, page));
    for (const SmoothCase &c : kSmooth)
        EXPECT_EQ(drawn(c.background, false, 1.0, page), test::paintBackground(c.background, page)) << c.name;
}

} // namespace
} // namespace vellumo
