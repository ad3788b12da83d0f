/*
 * Draws small synthetic images through fillImageInPath onto transparent canvases and reads pixels
 * back to check placement, edge coverage, the empty area outside the target, sampling at the
 * image's edges and shrinking. Expected values come from the quadrant layout, from a plain fill of
 * the same path or from statistics over the result. The last test checks the size drawnDeviceSize
 * gives under a scaled painter. The tests share helpers for canvas, image and path, but no state.
 */
#include "render/ImageFill.h"

#include "render/PerspectiveTransform.h"
#include "render/ScaledImageCache.h"

#include "ReferenceBlur.h"

#include <QPainter>
#include <QPainterPath>

#include <gtest/gtest.h>

#include <cmath>

namespace vellumo {
namespace {

// A QImage built from a size has undefined pixels; the fill is what lets alpha 0 mean "nothing was
// drawn here".
QImage transparentCanvas(QSize size)
{
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    return image;
}

// Four flat quadrants: red, green / blue, yellow.
QImage quadrants(QSize size)
{
    QImage image(size, QImage::Format_RGB32);
    QPainter painter(&image);
    // Halves round down and the right and bottom quadrants take the remainder, so odd sizes are
    // covered too: a width of 5 splits into 2 and 3.
    const int w = size.width() / 2;
    const int h = size.height() / 2;
    painter.fillRect(0, 0, w, h, Qt::red);
    painter.fillRect(w, 0, size.width() - w, h, Qt::green);
    painter.fillRect(0, h, w, size.height() - h, Qt::blue);
    painter.fillRect(w, h, size.width() - w, size.height() - h, Qt::yellow);
    return image;
}

QPainterPath roundedRect(const QRectF &rect, double radius)
{
    QPainterPath path;
    path.addRoundedRect(rect, radius, radius);
    return path;
}

TEST(ImageFill, StretchesTheImageOverTargetInsideThePath)
{
    const QRectF target(20, 10, 160, 120);
    QImage image = transparentCanvas({200, 140});
    QPainter painter(&image);

    // The target's centre is (100, 70), so the four colour probes fall one in each quadrant. (21,
    // 11) lies inside the target but about 32 from the corner arc's centre (44, 34), beyond the
    // radius of 24.
    fillImageInPath(painter, roundedRect(target, 24), quadrants({40, 30}), target);
    painter.end();

    EXPECT_EQ(image.pixel(60, 40), qRgb(255, 0, 0));
    EXPECT_EQ(image.pixel(140, 40), qRgb(0, 255, 0));
    EXPECT_EQ(image.pixel(60, 100), qRgb(0, 0, 255));
    EXPECT_EQ(image.pixel(140, 100), qRgb(255, 255, 0));
    EXPECT_EQ(qAlpha(image.pixel(21, 11)), 0); // outside the rounded corner
}

// The fill's edge coverage must equal a plain anti-aliased fill of the path,
// under perspective too (a clip plus drawImage loses up to a quarter there).
TEST(ImageFill, EdgeCoverageUnderPerspectiveEqualsAPlainFill)
{
    const QSize size(260, 220);
    const QRectF target(-90, -80, 180, 160);
    const QPainterPath path = roundedRect(target, 30);
    const QTransform transform =
        perspectiveTransform(size.width(), 0.07, -0.09, 0.04) * QTransform::fromTranslate(130, 110);
    QImage white(90, 80, QImage::Format_RGB32);
    white.fill(Qt::white);
    QImage expected = transparentCanvas(size);
    {
        QPainter painter(&expected);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setTransform(transform);
        painter.fillPath(path, Qt::white);
    }
    QImage image = transparentCanvas(size);

    {
        QPainter painter(&image);
        // Unlike the painter above, this one gets no antialiasing hint, so matching the soft edges
        // depends on fillImageInPath itself.
        painter.setTransform(transform);
        fillImageInPath(painter, path, white, target);
    }

    // Counting the partly covered pixels keeps the comparison from passing on a picture that has
    // hardly any soft edge.
    int partial = 0;
    for (int y = 0; y < size.height(); ++y)
        for (int x = 0; x < size.width(); ++x)
            partial += qAlpha(expected.pixel(x, y)) > 0 && qAlpha(expected.pixel(x, y)) < 255;
    EXPECT_GT(partial, 200);
    EXPECT_LE(test::compareImages(image, expected).max, 1);
}

// A texture brush repeats; the part of the path beyond the target stays empty.
TEST(ImageFill, LeavesPathOutsideTargetEmpty)
{
    QImage image = transparentCanvas({120, 60});
    QPainter painter(&image);

    // The target spans x 30 to 70, so x = 10 and x = 100 are inside the path but beyond the image.
    // The red quadrant lands on x 30 to 50, y 0 to 30.
    fillImageInPath(painter, roundedRect(QRectF(0, 0, 120, 60), 4), quadrants({20, 20}),
                    QRectF(30, 0, 40, 60));
    painter.end();

    EXPECT_EQ(qAlpha(image.pixel(10, 30)), 0);
    EXPECT_EQ(qAlpha(image.pixel(100, 30)), 0);
    EXPECT_EQ(image.pixel(40, 10), qRgb(255, 0, 0));
}

// Enlarged, a texture's edge rows must not pick up the opposite edge.
TEST(ImageFill, EnlargedImageEdgesDoNotWrapAround)
{
    QImage image = transparentCanvas({80, 80});
    QPainter painter(&image);
    const QRectF target(0, 0, 80, 80);

    // Each source pixel becomes 10 by 10. If the top row were blended with the bottom one, (10, 0)
    // would mix red with blue. The tiny radius keeps the corner pixels practically fully covered.
    fillImageInPath(painter, roundedRect(target, 0.01), quadrants({8, 8}), target);
    painter.end();

    for (QPoint p : {QPoint(10, 0), QPoint(0, 10), QPoint(79, 79), QPoint(70, 0), QPoint(79, 30)})
        EXPECT_EQ(image.pixel(p), quadrants({80, 80}).pixel(p)) << p.x() << "," << p.y();
}

// Fine stripes drawn at a third of their size average to flat grey instead
// of beating into moire.
TEST(ImageFill, ShrunkImageIsAreaAveraged)
{
    QImage stripes(300, 300, QImage::Format_RGB32);
    for (int y = 0; y < stripes.height(); ++y)
        for (int x = 0; x < stripes.width(); ++x)
            stripes.setPixel(x, y, x % 2 ? qRgb(255, 255, 255) : qRgb(0, 0, 0));
    QImage image = transparentCanvas({100, 100});
    QPainter painter(&image);

    // Three source columns fall on each drawn pixel. Sampling the middle one would alternate 255
    // and 0; averaging just those three would alternate 85 and 170, a deviation of 42.5, which the
    // limit of 25 still rejects.
    fillImageInPath(painter, roundedRect(QRectF(0, 0, 100, 100), 1), stripes, QRectF(0, 0, 100, 100));
    painter.end();

    double sum = 0.0;
    double squares = 0.0;
    int count = 0;
    for (int y = 10; y < 90; ++y)
        for (int x = 10; x < 90; ++x) {
            const int v = qGreen(image.pixel(x, y));
            sum += v;
            squares += double(v) * v;
            ++count;
        }
    // The spread is the standard deviation: the mean of the squares less the square of the mean,
    // under a root.
    const double mean = sum / count;
    EXPECT_NEAR(mean, 127.5, 6.0);
    EXPECT_LT(std::sqrt(squares / count - mean * mean), 25.0);
}

TEST(ImageFill, DrawnDeviceSizeTakesTheLongerOppositeEdges)
{
    QImage image = transparentCanvas({10, 10});
    QPainter painter(&image);
    painter.scale(2, 3);

    // Under a plain scale opposite edges are equally long, so the result is 50 * 2 by 40 * 3.
    const QSizeF size = drawnDeviceSize(painter, QRectF(0, 0, 50, 40));

    EXPECT_DOUBLE_EQ(size.width(), 100.0);
    EXPECT_DOUBLE_EQ(size.height(), 120.0);
}

} // namespace
} // namespace vellumo
