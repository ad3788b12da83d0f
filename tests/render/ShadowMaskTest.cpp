#include "render/ShadowMask.h"

#include "render/PerspectiveTransform.h"

#include "ReferenceBlur.h"

#include <QPainter>
#include <QPainterPath>

#include <gtest/gtest.h>

namespace vellumo {
namespace {

using test::compareImages;

QImage transparentCanvas(QSize size)
{
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    return image;
}

QPainterPath roundedRect(const QRectF &rect, double radius)
{
    QPainterPath path;
    path.addRoundedRect(rect, radius, radius);
    return path;
}

// The shadow drawn the slow way: the shape filled in device pixels and
// blurred with a true Gaussian as a colour image.
QImage expectedShadow(QSize size, const QTransform &toDevice, const QPainterPath &path, double deviceSigma,
                      const QColor &color)
{
    QImage content = transparentCanvas(size);
    {
        QPainter painter(&content);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setTransform(toDevice);
        painter.fillPath(path, color);
    }
    return deviceSigma > 0.0 ? test::referenceGaussianBlur(content, deviceSigma, BlurEdges::transparent)
                             : content;
}

// The platform fact the black fast path relies on.
TEST(ShadowMask, QPainterDrawsAlpha8AsBlackTimesAlpha)
{
    QImage mask(4, 4, QImage::Format_Alpha8);
    mask.fill(0);
    mask.scanLine(1)[1] = 128;
    QImage image(4, 4, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);

    QPainter(&image).drawImage(0, 0, mask);

    EXPECT_EQ(image.pixel(0, 0), qRgb(255, 255, 255));
    EXPECT_NEAR(qRed(image.pixel(1, 1)), 127, 1);
    EXPECT_EQ(qRed(image.pixel(1, 1)), qBlue(image.pixel(1, 1)));
}

struct ShadowCase {
    const char *name;
    QTransform transform;
    double sigma; // user units
    QColor color;
    QPointF offset;
    double deviceSigma;
};

class ShadowMaskMatchesBlurredShape : public ::testing::TestWithParam<ShadowCase> {};

TEST_P(ShadowMaskMatchesBlurredShape, InDevicePixels)
{
    const ShadowCase &c = GetParam();
    const QSize size(220, 200);
    const QPainterPath path = roundedRect(QRectF(-50, -60, 100, 120), 16);
    const QTransform toDevice = QTransform::fromTranslate(c.offset.x(), c.offset.y()) * c.transform;
    const QImage expected = expectedShadow(size, toDevice, path, c.deviceSigma, c.color);
    QImage image = transparentCanvas(size);

    {
        QPainter painter(&image);
        painter.setTransform(c.transform);
        drawShadowMask(painter, path, c.sigma, c.color, c.offset);
    }

    EXPECT_LE(compareImages(image, expected).max, 6);
}

const QTransform kCentred = QTransform::fromTranslate(110, 100);

INSTANTIATE_TEST_SUITE_P(
    Cases, ShadowMaskMatchesBlurredShape,
    ::testing::Values(
        ShadowCase{"Identity", kCentred, 9.0, QColor(0, 0, 0, 97), {0, 12}, 9.0},
        ShadowCase{"Coloured", kCentred, 6.0, QColor(20, 40, 220, 150), {4, 0}, 6.0},
        ShadowCase{
            "Scaled", QTransform::fromScale(0.5, 0.5) * kCentred, 12.0, QColor(0, 0, 0, 200), {0, 20}, 6.0},
        // Wide blurs rasterise the mask at reduced resolution.
        ShadowCase{"WideBlur", kCentred, 40.0, QColor(0, 0, 0, 200), {0, 20}, 40.0},
        ShadowCase{"WideBlurScaledUp",
                   QTransform::fromScale(1.5, 1.5) * kCentred,
                   16.0,
                   QColor(0, 0, 0, 255),
                   {0, 5},
                   24.0},
        // Hard edge: the mask must be rasterised through the perspective itself.
        ShadowCase{"PerspectiveHard",
                   perspectiveTransform(220, 0.07, -0.06, 0.02) * kCentred,
                   0.0,
                   QColor(0, 0, 0, 255),
                   {0, 0},
                   0.0}),
    [](const auto &info) { return std::string(info.param.name); });

// Near and beyond the canvas edge the mask is cropped, but only where the
// crop cannot reach a visible pixel: the result equals a shadow computed on a
// larger canvas and cut out.
TEST(ShadowMask, CropAtCanvasEdgeLosesNothingVisible)
{
    const QPainterPath path = roundedRect(QRectF(-40, 60, 200, 80), 10);
    const double sigma = 10.0;
    const QColor color(0, 0, 0, 180);
    const QImage large = expectedShadow({300, 300}, QTransform::fromTranslate(100, 100), path, sigma, color);
    QImage image = transparentCanvas({100, 200});

    {
        QPainter painter(&image);
        drawShadowMask(painter, path, sigma, color);
    }

    EXPECT_LE(compareImages(image, large.copy(100, 100, 100, 200)).max, 6);
}

// Shadows drawn again come from the finished masks kept from before: the
// same shadow gives the same pixels, and a change of shape, place or blur is
// drawn anew, while a change of colour only tints the kept mask.
TEST(ShadowMask, ADrawnAgainShadowIsTheSameAndAChangedOneFollowsTheChange)
{
    const QPainterPath path = roundedRect(QRectF(40, 50, 120, 90), 12);
    const QColor grey(0, 0, 0, 160);
    auto drawn = [](const QPainterPath &shape, double sigma, const QColor &color) {
        QImage image = transparentCanvas({200, 200});
        QPainter painter(&image);
        drawShadowMask(painter, shape, sigma, color);
        return image;
    };
    const QImage first = drawn(path, 8.0, grey);

    EXPECT_EQ(drawn(path, 8.0, grey), first);
    const struct {
        const char *change;
        QPainterPath path;
        double sigma;
        QColor color;
    } changes[] = {
        {"moved", path.translated(9, 4), 8.0, grey},
        {"wider", path, 13.0, grey},
        {"reshaped", roundedRect(QRectF(40, 50, 100, 90), 30), 8.0, grey},
        {"coloured", path, 8.0, QColor(40, 20, 200, 160)},
    };
    for (const auto &changed : changes) {
        drawn(path, 8.0, grey);
        const QImage image = drawn(changed.path, changed.sigma, changed.color);
        EXPECT_LE(compareImages(image, expectedShadow({200, 200}, QTransform(), changed.path, changed.sigma,
                                                      changed.color))
                      .max,
                  6)
            << changed.change;
    }
}

// What the caller paints over next is left alone while the painter is
// upright; everywhere else the shadow is exactly as without it.
TEST(ShadowMask, LeavesTheCoveredRectangleToTheCallerWhileUpright)
{
    const QPainterPath path = roundedRect(QRectF(40, 40, 120, 120), 16);
    const QRectF covered(60.5, 60.5, 80, 80);
    const QColor marker(10, 200, 30);
    for (const QTransform &transform : {QTransform(), QTransform().rotate(4)}) {
        QImage without(200, 200, QImage::Format_ARGB32_Premultiplied);
        without.fill(marker);
        QImage with = without;
        {
            QPainter painter(&without);
            painter.setTransform(transform);
            drawShadowMask(painter, path, 6.0, QColor(0, 0, 0, 150));
        }
        {
            QPainter painter(&with);
            painter.setTransform(transform);
            drawShadowMask(painter, path, 6.0, QColor(0, 0, 0, 150), {}, covered);
        }
        const bool upright = transform.isIdentity();
        const QRect inside(61, 61, 79, 79);
        for (int y = 0; y < 200; ++y) {
            for (int x = 0; x < 200; ++x) {
                const QRgb expected = upright && inside.contains(x, y) ? marker.rgba() : without.pixel(x, y);
                ASSERT_EQ(with.pixel(x, y), expected) << x << "," << y << (upright ? "" : " turned");
            }
        }
    }
}

TEST(ShadowMask, DrawsNothingWhenInvisibleOrOffCanvas)
{
    QImage image = transparentCanvas({64, 64});
    QPainter painter(&image);

    drawShadowMask(painter, roundedRect(QRectF(10, 10, 40, 40), 5), 4.0, QColor(0, 0, 0, 0));
    drawShadowMask(painter, roundedRect(QRectF(200, 200, 40, 40), 5), 4.0, Qt::black);
    drawShadowMask(painter, QPainterPath(), 4.0, Qt::black);
    drawShadowMask(painter, roundedRect(QRectF(1e14, 1e14, 40, 40), 5), 1e12, Qt::black);
    painter.end();

    EXPECT_EQ(image, transparentCanvas({64, 64}));
}

} // namespace
} // namespace vellumo
