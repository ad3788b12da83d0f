// A portrait page turned for a wide canvas sets its caption in a column over
// a part of the background its colours were not chosen for: the colours stay
// where they read there, and a colour that reads worse than 3:1 and worse
// than on the page as designed takes white or ink, whichever reads there.

#include "render/TurnedCaption.h"

#include "ScenePixels.h"
#include "data/TemplateCatalog.h"
#include "models/Background.h"
#include "render/ScenePainter.h"

#include <QPainter>

#include <gtest/gtest.h>

namespace vellumo {
namespace {

const QSizeF kDesign(1290, 2796);
const QSizeF kWide(2796, 1290);
constexpr Color kWhite(0xFFFFFFFF);
constexpr Color kInk(0xFF14161A);
constexpr Color kOrange(0xFFFA8A06);
constexpr Color kSand(0xFFFEE0A8);

// Sand with an orange wave along the bottom, and a caption below the device:
// as designed the caption sits on the orange, turned its column runs up over
// the sand.
Scene waveOverSand(Color headline)
{
    Scene scene;
    scene.id = QStringLiteral("page");
    scene.templateSpec = TemplateCatalog::byId(QStringLiteral("set-top-crop"));
    DecoratedBackground wave;
    wave.base = Background(SolidBackground{kSand});
    wave.kind = DecorKind::wave;
    wave.colors = {kOrange};
    scene.background = Background(wave);
    scene.text.headline = QStringLiteral("This is a Title to Showcase your App Features");
    scene.text.color = headline;
    return scene;
}

Scene onSolid(Color ground, Color headline)
{
    Scene scene = waveOverSand(headline);
    scene.background = Background(SolidBackground{ground});
    scene.text.subhead = QStringLiteral("A short line of supporting copy");
    return scene;
}

// The caption layer alone, on a transparent canvas.
QImage captionLayer(const ScenePainter &painter, QSize size)
{
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter canvas(&image);
    painter.paintLayer(canvas, QSizeF(size), SceneLayer::caption);
    return image;
}

// The mean colour of the caption's solid pixels.
QColor inkOf(const QImage &layer)
{
    double r = 0, g = 0, b = 0;
    int n = 0;
    for (int y = 0; y < layer.height(); ++y) {
        for (int x = 0; x < layer.width(); ++x) {
            const QColor pixel = layer.pixelColor(x, y);
            if (pixel.alpha() < 250)
                continue;
            r += pixel.red();
            g += pixel.green();
            b += pixel.blue();
            ++n;
        }
    }
    EXPECT_GT(n, 0);
    return n == 0 ? QColor() : QColor(int(r / n), int(g / n), int(b / n));
}

class TurnedCaptionTest : public test::CaptionFontTest {};

TEST_F(TurnedCaptionTest, AHeadlineThatNoLongerReadsTakesTheColourThatReadsOnItsColumn)
{
    const Scene page = waveOverSand(kWhite);

    const TextBlock turned = turnedCaption(page, nullptr, kWide, kDesign);

    EXPECT_EQ(turned.color, kInk);
    EXPECT_FALSE(turned.subheadColor.has_value());
    EXPECT_EQ(turned.headline, page.text.headline);
}

// The export draws the turned page in the new colour; the page at its design
// size keeps its own.
TEST_F(TurnedCaptionTest, TheTurnedPageDrawsItAndThePageAsDesignedKeepsItsColour)
{
    const Scene page = waveOverSand(kWhite);

    const QColor wide = inkOf(captionLayer(ScenePainter(page, nullptr, kDesign), QSize(1398, 645)));
    const QColor designed = inkOf(captionLayer(ScenePainter(page, nullptr, kDesign), QSize(645, 1398)));

    EXPECT_LE(test::colorDistance(wide, kInk.toQColor()), 8);
    EXPECT_LE(test::colorDistance(designed, kWhite.toQColor()), 8);
}

struct KeptCase {
    const char *name;
    Scene page;
};

class KeptColours : public TurnedCaptionTest, public ::testing::WithParamInterface<KeptCase> {};

TEST_P(KeptColours, StayAsTheyAre)
{
    const Scene &page = GetParam().page;

    EXPECT_EQ(turnedCaption(page, nullptr, kWide, kDesign), page.text);
}

INSTANTIATE_TEST_SUITE_P(TurnedCaption, KeptColours,
                         ::testing::Values(
                             // Reads at 3:1 wherever the column goes.
                             KeptCase{"WhiteOnNavy", onSolid(Color(0xFF1B2A4A), kWhite)},
                             // White on orange reads below 3:1, but no worse than it was designed to.
                             KeptCase{"WhiteOnOrangeAsDesigned", onSolid(kOrange, kWhite)},
                             // Ink reads on the sand and on the orange.
                             KeptCase{"InkOverTheWave", waveOverSand(kInk)}),
                         [](const auto &info) { return std::string(info.param.name); });

TEST_F(TurnedCaptionTest, ASubheadThatFollowsTheHeadlineFollowsItToItsNewColour)
{
    Scene page = waveOverSand(kWhite);
    page.text.subhead = QStringLiteral("A short line of supporting copy");

    const TextBlock turned = turnedCaption(page, nullptr, kWide, kDesign);

    EXPECT_EQ(turned.color, kInk);
    EXPECT_FALSE(turned.subheadColor.has_value());
    EXPECT_EQ(turned.effectiveSubheadColor(), kInk.withAlpha(0.72));
}

// Orange with a sand wave low down, the caption above the device: as
// designed the whole caption sits on the orange; turned, the column centres
// it on the page, and the subhead comes down onto the wave.
TEST_F(TurnedCaptionTest, ASubheadOfItsOwnColourIsJudgedOnItsOwnLines)
{
    Scene page = waveOverSand(kInk);
    page.templateSpec = TemplateCatalog::byId(QStringLiteral("set-hero-narrow"));
    DecoratedBackground wave;
    wave.base = Background(SolidBackground{kOrange});
    wave.kind = DecorKind::wave;
    wave.colors = {kSand};
    wave.shift = QPointF(0, 0.1);
    page.background = Background(wave);
    page.text.headline = QStringLiteral("Your Catchy App Headline here");
    page.text.subhead = QStringLiteral("A short line of supporting copy");
    page.text.subheadColor = kWhite.withAlpha(0.9);

    const TextBlock turned = turnedCaption(page, nullptr, kWide, kDesign);

    EXPECT_EQ(turned.color, kInk);
    EXPECT_EQ(turned.subheadColor, kInk.withAlpha(0.9));
}

TEST_F(TurnedCaptionTest, DecidesAlikeAtEverySizeOfOneShape)
{
    const Scene page = waveOverSand(kWhite);

    EXPECT_EQ(turnedCaption(page, nullptr, QSizeF(1398, 645), kDesign),
              turnedCaption(page, nullptr, kWide, kDesign));
    EXPECT_EQ(turnedCaption(page, nullptr, QSizeF(1200, 630), kDesign).color, kInk);
}

// Drawn at its own shape, or designed wide, a page is not turned.
TEST_F(TurnedCaptionTest, APageThatIsNotTurnedKeepsItsCaption)
{
    const Scene page = waveOverSand(kWhite);

    EXPECT_EQ(turnedCaption(page, nullptr, kDesign, kDesign), page.text);
    EXPECT_EQ(turnedCaption(page, nullptr, kWide, kWide), page.text);
}

TEST_F(TurnedCaptionTest, ANewBackgroundRedrawsTheTurnedCaptionOnly)
{
    const Scene page = waveOverSand(kWhite);
    Scene sand = page;
    sand.background = Background(SolidBackground{kSand});

    const ScenePainter before(page, nullptr, kDesign);
    const ScenePainter after(sand, nullptr, kDesign);

    EXPECT_TRUE(after.layerDiffers(SceneLayer::caption, before, kWide));
    EXPECT_FALSE(after.layerDiffers(SceneLayer::caption, before, kDesign));
}

// A line over a ground: the share of it that reads, not its average, decides.
struct ReadingCase {
    const char *name;
    double blackShare; // of the line's area, from its left
    double ratio;      // of white there
};

class Reading : public ::testing::TestWithParam<ReadingCase> {};

TEST_P(Reading, IsTheRatioAllButTheSpecksUnderTheLinesReach)
{
    const ReadingCase &c = GetParam();
    QImage ground(100, 10, QImage::Format_RGB32);
    ground.fill(Qt::white);
    QPainter(&ground).fillRect(QRectF(0, 0, 100 * c.blackShare, 10), Qt::black);

    const double ratio = readingContrast(kWhite, ground, 0.5, {QRectF(0, 0, 200, 20)});

    EXPECT_NEAR(ratio, c.ratio, 1e-6);
}

INSTANTIATE_TEST_SUITE_P(TurnedCaption, Reading,
                         ::testing::Values(ReadingCase{"AllOnBlack", 1.0, 21.0},
                                           ReadingCase{"ASpeckOfWhite", 0.95, 21.0},
                                           ReadingCase{"HalfOnWhite", 0.5, 1.0}),
                         [](const auto &info) { return std::string(info.param.name); });

TEST(TurnedCaption, NoLinesReadAtTheBestRatio)
{
    QImage ground(10, 10, QImage::Format_RGB32);
    ground.fill(Qt::white);

    EXPECT_EQ(readingContrast(kWhite, ground, 1, {}), 21.0);
}

} // namespace
} // namespace vellumo
