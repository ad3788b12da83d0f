/*
 * Checks gaussianBlur, which blurs an image in place, in two ways: against a reference blur within
 * set tolerances, and by properties that must hold whatever the method, such as flat pictures
 * staying flat and colours staying within alpha. The two helpers that choose box widths and the
 * reduction factor are tested on their own. Further tests cover other pixel formats, inputs that
 * must be left alone, extreme sigmas and blurs running on several threads.
 */
#include "render/GaussianBlur.h"

#include "ReferenceBlur.h"

#include <QPainter>

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <limits>
#include <ostream>
#include <thread>
#include <utility>
#include <vector>

namespace vellumo {
namespace {

using test::compareImages;
using test::referenceGaussianBlur;

// Sharp shapes that touch every border, so border handling shows. Opaque
// pictures get a gradient ground; transparent ones keep most of it clear.
QImage testPicture(QSize size, QImage::Format format, bool opaque)
{
    QImage argb(size, QImage::Format_ARGB32_Premultiplied);
    // A new QImage holds uninitialised pixels, and a picture that is not opaque never paints its
    // ground, so the fill keeps it from varying between runs.
    argb.fill(Qt::transparent);
    {
        // The painter has a block of its own so that it has finished before the image is converted
        // or returned.
        QPainter p(&argb);
        const double w = size.width();
        const double h = size.height();
        if (opaque) {
            QLinearGradient ground(0, 0, w, h);
            ground.setColorAt(0, QColor(30, 200, 90));
            ground.setColorAt(1, QColor(240, 40, 160));
            p.fillRect(QRectF(0, 0, w, h), ground);
        }
        // This shape fills the top left corner and the next one the bottom right, so each of the
        // four borders has content against it.
        p.fillRect(QRectF(0, 0, 0.3 * w, 0.4 * h), QColor(255, 255, 255));
        p.fillRect(QRectF(0.7 * w, 0.5 * h, 0.3 * w, 0.5 * h), QColor(20, 60, 250, 200));
        p.setRenderHint(QPainter::Antialiasing);
        p.setBrush(QColor(250, 180, 0, 230));
        p.setPen(Qt::NoPen);
        p.drawEllipse(QPointF(0.5 * w, 0.5 * h), 0.2 * w, 0.25 * h);
        // Stripes two pixels wide with gaps of two along the bottom put the finest detail right at
        // a border.
        for (int x = 0; x < size.width(); x += 4)
            p.fillRect(QRectF(x, 0.85 * h, 2, 0.15 * h), Qt::black);
    }
    // Alpha8 keeps only the alpha channel. An opaque picture would become a constant 255 there, so
    // the Alpha8 cases below all ask for a transparent one.
    return format == QImage::Format_Alpha8 ? argb.convertToFormat(QImage::Format_Alpha8) : argb;
}

struct BlurCase {
    const char *name;
    QImage::Format format;
    bool opaque;
    QSize size;
    double sigma;
    BlurEdges edges;
    BlurPath path;
    int maxError;
    double maxMeanError;
};

// Lets GoogleTest name the case in a failure message; without it the parameter would be printed as
// raw bytes.
std::ostream &operator<<(std::ostream &os, const BlurCase &c)
{
    return os << c.name;
}

class GaussianBlurMatchesReference : public ::testing::TestWithParam<BlurCase> {};

TEST_P(GaussianBlurMatchesReference, WithinAFewLevelsEverywhere)
{
    const BlurCase &c = GetParam();
    const QImage picture = testPicture(c.size, c.format, c.opaque);
    const QImage expected = referenceGaussianBlur(picture, c.sigma, c.edges);
    // The blur overwrites its argument, so it works on a copy of the picture the reference was
    // made from.
    QImage blurred = picture;

    gaussianBlur(blurred, c.sigma, c.edges, c.path);

    ASSERT_EQ(blurred.format(), c.format);
    const test::ImageDifference difference = compareImages(blurred, expected);
    EXPECT_LE(difference.max, c.maxError);
    EXPECT_LE(difference.mean, c.maxMeanError);
}

constexpr auto kArgb = QImage::Format_ARGB32_Premultiplied;
constexpr auto kAlpha = QImage::Format_Alpha8;
constexpr auto kZero = BlurEdges::transparent;
constexpr auto kClamp = BlurEdges::clamp;
constexpr auto kFull = BlurPath::fullResolution;
constexpr auto kAuto = BlurPath::automatic;

// Sigmas up to 2 must match within one level, larger ones within five or six. kFull holds a case
// at full resolution even where the sigma would otherwise be reduced, as in SigmaBeyondImage with
// sigma 30. The kAuto cases use sigmas 24, 44 and 90 to reach the factors 2, 4 and 8 of
// blurDownscaleFactor. Odd sizes such as 151 by 109 do not divide evenly by those factors.
INSTANTIATE_TEST_SUITE_P(
    Cases, GaussianBlurMatchesReference,
    ::testing::Values(
        BlurCase{"DirectKernelSigma1", kArgb, false, {64, 48}, 1.0, kZero, kFull, 1, 0.15},
        BlurCase{"DirectKernelSigma2Clamp", kArgb, true, {64, 48}, 2.0, kClamp, kFull, 1, 0.15},
        BlurCase{"Alpha8DirectKernelOddHeight", kAlpha, false, {61, 47}, 1.5, kZero, kFull, 1, 0.15},
        BlurCase{"BoxesSigma6", kArgb, false, {90, 70}, 6.0, kZero, kFull, 6, 1.0},
        BlurCase{"BoxesSigma12Clamp", kArgb, true, {97, 83}, 12.0, kClamp, kFull, 6, 1.0},
        BlurCase{"Alpha8BoxesOddHeight", kAlpha, false, {61, 47}, 5.0, kZero, kFull, 6, 1.0},
        BlurCase{"Alpha8BoxesClamp", kAlpha, false, {130, 90}, 15.0, kClamp, kFull, 6, 1.0},
        BlurCase{"SigmaBeyondImage", kArgb, false, {40, 30}, 30.0, kZero, kFull, 6, 1.0},
        BlurCase{"ReducedTwice", kArgb, false, {150, 110}, 24.0, kZero, kAuto, 5, 1.0},
        BlurCase{"ReducedTwiceClamp", kArgb, true, {151, 109}, 24.0, kClamp, kAuto, 5, 1.0},
        BlurCase{"ReducedFourTimesClamp", kArgb, true, {203, 161}, 44.0, kClamp, kAuto, 5, 1.0},
        BlurCase{"Alpha8ReducedFourTimes", kAlpha, false, {190, 150}, 44.0, kZero, kAuto, 5, 1.0},
        BlurCase{"ReducedEightTimes", kArgb, false, {240, 200}, 90.0, kZero, kAuto, 5, 1.0}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(GaussianBlur, BoxWidthsMatchTheBoxesForGaussRule)
{
    // Boxes applied one after another add their variances, (w * w - 1) / 12 each. For 83, 83 and
    // 85 that is 574 + 574 + 602 = 1750, whose root is 41.8, close to the 42 asked for. Widths of
    // 1 change nothing, which is right for sigma 0.
    EXPECT_EQ(boxWidthsForGauss(42.0), (std::array<int, 3>{83, 83, 85}));
    EXPECT_EQ(boxWidthsForGauss(77.0), (std::array<int, 3>{153, 153, 155}));
    EXPECT_EQ(boxWidthsForGauss(0.0), (std::array<int, 3>{1, 1, 1}));
    for (double sigma = 3.0; sigma < 120.0; sigma *= 1.17) {
        const std::array<int, 3> widths = boxWidthsForGauss(sigma);
        double variance = 0.0;
        for (int w : widths)
            variance += (w * w - 1) / 12.0;
        // Whole widths cannot hit every sigma exactly: the allowance is 0.2 up to sigma 10 and two
        // percent above that.
        EXPECT_NEAR(std::sqrt(variance), sigma, std::max(0.2, 0.02 * sigma)) << sigma;
    }
}

TEST(GaussianBlur, ReducesLargeSigmasSoTheReducedSigmaStaysAtLeastTen)
{
    // The pairs sit close to the thresholds. 19.9 stays at full size because half of it is 9.95,
    // while 20 is halved to exactly 10; 42 / 4 is 10.5 and 80 / 8 is 10. The factor stops at 8, so
    // 900 is still blurred with a reduced sigma of 112.5.
    const std::pair<double, int> cases[] = {{5, 1},  {19.9, 1}, {20, 2}, {39, 2},
                                            {42, 4}, {77, 4},   {80, 8}, {900, 8}};
    for (const auto &[sigma, factor] : cases)
        EXPECT_EQ(blurDownscaleFactor(sigma), factor) << sigma;
}

// A clamped blur of an opaque picture stays opaque, and a flat one flat, on
// every path; any lost energy at the border would show as a darker rim.
TEST(GaussianBlur, ClampedFlatOpaquePictureStaysExactlyFlat)
{
    // By the factors tested above these sigmas use 1, 1, 2, 4 and 8. Both sides of the picture are
    // one more than a multiple of 8, so each reduction leaves a partial cell at the far border.
    for (double sigma : {1.0, 7.0, 30.0, 60.0, 120.0}) {
        QImage picture(257, 193, QImage::Format_ARGB32_Premultiplied);
        picture.fill(QColor(200, 100, 50));

        gaussianBlur(picture, sigma, BlurEdges::clamp);

        for (QPoint p : {QPoint(0, 0), QPoint(256, 192), QPoint(128, 0), QPoint(0, 100), QPoint(130, 96)})
            EXPECT_EQ(picture.pixel(p), qRgb(200, 100, 50)) << sigma << " at " << p.x() << "," << p.y();
    }
}

// In premultiplied pixels no colour may exceed alpha. Rounding the channels separately could break
// that, and later blending would then overflow.
TEST(GaussianBlur, KeepsPremultipliedColoursWithinAlpha)
{
    QImage noise(97, 61, QImage::Format_ARGB32_Premultiplied);
    // A fixed seed gives the same noise on every run; the unsigned product wraps round by design.
    quint32 state = 12345;
    for (int y = 0; y < noise.height(); ++y)
        for (int x = 0; x < noise.width(); ++x) {
            state = state * 1664525u + 1013904223u;
            const int a = int(state >> 24);
            // The remainder by a + 1 keeps red and green at or below alpha, and blue equals alpha,
            // right on the limit. For a = 200 the pixel is 194, 198, 200. setPixel stores these
            // values as they are, without premultiplying them again.
            noise.setPixel(x, y, qRgba((a * 7) % (a + 1), (a * 3) % (a + 1), a, a));
        }
    for (double sigma : {1.5, 9.0, 41.0}) {
        QImage blurred = noise;

        gaussianBlur(blurred, sigma);

        for (int y = 0; y < blurred.height(); ++y)
            for (int x = 0; x < blurred.width(); ++x) {
                const QRgb p = blurred.pixel(x, y);
                ASSERT_LE(std::max({qRed(p), qGreen(p), qBlue(p)}), qAlpha(p)) << sigma;
            }
    }
}

struct FormatCase {
    QImage::Format in;
    BlurEdges edges;
    QImage::Format out;
};

TEST(GaussianBlur, BlursOtherFormatsAsPremultiplied)
{
    // RGB32 has no alpha, so it survives only with clamped edges, which keep an opaque picture
    // opaque; transparent edges fade the border and need an alpha channel. Grayscale8 is also kept
    // under clamp, whereas RGB888 changes format even there.
    const FormatCase cases[] = {
        {QImage::Format_ARGB32, BlurEdges::transparent, QImage::Format_ARGB32_Premultiplied},
        {QImage::Format_RGB32, BlurEdges::clamp, QImage::Format_RGB32},
        {QImage::Format_RGB32, BlurEdges::transparent, QImage::Format_ARGB32_Premultiplied},
        {QImage::Format_Grayscale8, BlurEdges::clamp, QImage::Format_Grayscale8},
        {QImage::Format_RGB888, BlurEdges::clamp, QImage::Format_ARGB32_Premultiplied},
    };
    for (const FormatCase &c : cases) {
        QImage image(40, 30, c.in);
        image.fill(Qt::white);
        // The reference must be made before the call below, which replaces both the pixels and
        // possibly the format of the image.
        const QImage expected =
            referenceGaussianBlur(image.convertToFormat(QImage::Format_ARGB32_Premultiplied), 4.0, c.edges);

        gaussianBlur(image, 4.0, c.edges);

        EXPECT_EQ(image.format(), c.out);
        EXPECT_LE(compareImages(image.convertToFormat(QImage::Format_ARGB32_Premultiplied), expected).max, 6)
            << c.in;
    }
}

TEST(GaussianBlur, LeavesImageAloneForZeroSigmaOrNullImage)
{
    QImage picture = testPicture({20, 20}, QImage::Format_ARGB32_Premultiplied, false);
    const QImage before = picture.copy();
    QImage null;

    gaussianBlur(picture, 0.0);
    gaussianBlur(null, 5.0);

    EXPECT_EQ(picture, before);
    EXPECT_TRUE(null.isNull());
}

// A document may ask for any blur: a huge sigma is limited, not overflowed,
// and the result is all but flat.
TEST(GaussianBlur, HugeSigmaGivesAnAlmostFlatResult)
{
    // Red and blue differ across the gradient ground, so near equality at the corners shows that
    // the blur really averaged the picture.
    QImage clamped = testPicture({50, 40}, QImage::Format_ARGB32_Premultiplied, true);
    QImage faded = testPicture({50, 40}, QImage::Format_ARGB32_Premultiplied, false);

    gaussianBlur(clamped, 1e12, BlurEdges::clamp);
    // Infinity must be accepted too. With transparent edges the content spreads so thin that alpha
    // rounds to 0.
    gaussianBlur(faded, std::numeric_limits<double>::infinity(), BlurEdges::transparent);

    const QRgb centre = clamped.pixel(25, 20);
    for (QPoint p : {QPoint(0, 0), QPoint(49, 39), QPoint(49, 0)}) {
        EXPECT_NEAR(qRed(clamped.pixel(p)), qRed(centre), 3);
        EXPECT_NEAR(qBlue(clamped.pixel(p)), qBlue(centre), 3);
        EXPECT_EQ(qAlpha(faded.pixel(p)), 0);
    }
}

// Scratch memory is per thread: concurrent blurs must not disturb each other.
TEST(GaussianBlur, ConcurrentBlursMatchASerialOne)
{
    const QImage picture = testPicture({300, 200}, QImage::Format_ARGB32_Premultiplied, false);
    QImage expected = picture;
    gaussianBlur(expected, 12.0);
    // The four images share one pixel buffer until written to. Each thread touches only its own
    // element, and the vector is not resized while they run, so the captured references stay
    // valid.
    std::vector<QImage> results(4, picture);

    std::vector<std::thread> threads;
    for (QImage &result : results)
        threads.emplace_back([&result] {
            for (int i = 0; i < 5; ++i) {
                QImage copy = result;
                gaussianBlur(copy, 12.0);
                // Only the last round is stored: each round has to start from the unblurred
                // picture, and storing earlier would blur it twice.
                if (i == 4)
                    result = copy;
            }
        });
    // The results may be read only after the join, and destroying a thread that has not been
    // joined would end the program.
    for (std::thread &t : threads)
        t.join();

    for (const QImage &result : results)
        EXPECT_EQ(result, expected);
}

} // namespace
} // namespace vellumo
