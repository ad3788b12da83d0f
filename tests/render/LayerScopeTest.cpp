/*
 * Checks LayerScope, which hands out a painter for an off-screen layer and lays that layer onto
 * the outer painter when the scope ends, applying opacity, composition mode, blur and reduced
 * resolution on the way. Most tests open the layer in an inner block, because its result reaches
 * the image only at the closing brace. They then compare pixels with values worked out by hand,
 * with direct drawing or with a separately blurred image.
 */
#include "render/LayerScope.h"

#include "render/GaussianBlur.h"
#include "render/PerspectiveTransform.h"

#include "ReferenceBlur.h"

#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

#include <gtest/gtest.h>

namespace vellumo {
namespace {

using test::compareImages;

QImage canvas(QSize size = {200, 160}, QColor ground = Qt::white)
{
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(ground);
    return image;
}

// Centred on the origin, so the tilt below turns it about its own middle.
QPainterPath roundedShape()
{
    QPainterPath path;
    path.addRoundedRect(QRectF(-60, -45, 120, 90), 18, 18);
    return path;
}

// A perspective like the device's, about the canvas centre.
QTransform tiltedAboutCentre(QSize size)
{
    // Qt applies the left factor first: the perspective acts about the origin, and only then is
    // the result moved to the centre of the canvas.
    return perspectiveTransform(size.width(), 0.06, -0.08, 0.03) *
           QTransform::fromTranslate(size.width() / 2.0, size.height() / 2.0);
}

void expectColour(const QImage &image, QPoint at, QColor expected, int tolerance = 2)
{
    const QColor actual = image.pixelColor(at);
    EXPECT_NEAR(actual.red(), expected.red(), tolerance) << at.x() << "," << at.y();
    EXPECT_NEAR(actual.green(), expected.green(), tolerance) << at.x() << "," << at.y();
    EXPECT_NEAR(actual.blue(), expected.blue(), tolerance) << at.x() << "," << at.y();
    EXPECT_NEAR(actual.alpha(), expected.alpha(), tolerance) << at.x() << "," << at.y();
}

TEST(LayerScope, CompositesWithItsOpacityOnlyWhenItCloses)
{
    QImage image = canvas();
    QPainter painter(&image);

    {
        LayerScope layer(painter, QRectF(0, 0, 200, 160), {.opacity = 0.5});
        layer.painter().fillRect(QRectF(20, 20, 100, 100), Qt::red);
        // Read while the layer is still open: the red must not have reached the image yet.
        EXPECT_EQ(image.pixelColor(50, 50), QColor(Qt::white));
    }

    // Half red over white leaves red at 255 and brings green and blue to 127.5, which rounds to
    // 128.
    expectColour(image, {50, 50}, QColor(255, 128, 128));
    expectColour(image, {150, 140}, Qt::white);
}

// Mesh blobs: additive inside a plain layer, which then lies over the ground
// with normal blending.
TEST(LayerScope, AdditiveDrawingInsideAndPlusCompositing)
{
    QImage image = canvas({100, 40}, QColor(0, 0, 200));
    QPainter painter(&image);

    {
        LayerScope layer(painter);
        // The mode holds only inside the layer. Added straight to the ground, the blobs would
        // leave its blue at 200; laid over it as one layer, they cover it down to 43 where they
        // overlap.
        layer.painter().setCompositionMode(QPainter::CompositionMode_Plus);
        layer.painter().fillRect(QRectF(0, 0, 60, 20), QColor(255, 0, 0, 100));
        layer.painter().fillRect(QRectF(40, 0, 60, 20), QColor(255, 0, 0, 100));
    }
    {
        LayerScope layer(painter, QRectF(0, 20, 100, 20),
                         {.compositionMode = QPainter::CompositionMode_Plus});
        layer.painter().fillRect(QRectF(0, 20, 100, 20), QColor(0, 120, 0));
    }

    expectColour(image, {20, 10}, QColor(100, 0, 122)); // one blob, alpha 100/255 over blue
    expectColour(image, {50, 10}, QColor(200, 0, 43));  // two blobs summed: alpha 200/255
    expectColour(image, {50, 30}, QColor(0, 120, 200));
}

// The layer is rasterised in device pixels: a layer at opacity 1 must give
// what drawing directly gives, whatever the transform.
TEST(LayerScope, PlainLayerUnderPerspectiveMatchesDirectDrawing)
{
    const QSize size(240, 200);
    QImage direct = canvas(size, Qt::transparent);
    QImage layered = canvas(size, Qt::transparent);
    // Translucent, so drawing the shape twice or losing some of its alpha would show.
    const QBrush brush(QColor(40, 180, 90, 220));
    {
        QPainter painter(&direct);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setTransform(tiltedAboutCentre(size));
        painter.fillPath(roundedShape(), brush);
    }

    {
        QPainter painter(&layered);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setTransform(tiltedAboutCentre(size));
        // Declared after the painter and therefore destroyed before it, so the layer is composited
        // while the painter is still active. Its painter gets no transform or antialiasing hint
        // here, so the match depends on both being taken over from the outer one.
        LayerScope layer(painter, roundedShape().boundingRect());
        layer.painter().fillPath(roundedShape(), brush);
    }

    EXPECT_LE(compareImages(layered, direct).max, 1);
}

// A blur sigma is in user units: under scale 2 it blurs twice as far, and
// content the clip hides still bleeds in from within 3 sigma.
TEST(LayerScope, BlurredLayerMatchesBlurringTheDeviceImage)
{
    const QSize size(160, 120);
    QImage expected = canvas(size, Qt::transparent);
    {
        QImage content = canvas(size, Qt::transparent);
        // The temporary painter ends with this statement, so the blur below sees the finished
        // rectangle.
        QPainter(&content).fillRect(QRect(40, 40, 60, 40), QColor(200, 30, 30));
        // Twice the layer's sigma of 4, just as this rectangle is twice the one drawn under scale
        // 2. The blur comes before the clip, so the part of the rectangle from x = 80 to 100,
        // which the clip hides, still adds to the visible side.
        gaussianBlur(content, 8.0);
        QPainter painter(&expected);
        painter.setClipRect(QRect(0, 0, 80, 120));
        painter.drawImage(0, 0, content);
    }
    QImage image = canvas(size, Qt::transparent);

    {
        QPainter painter(&image);
        painter.setClipRect(QRect(0, 0, 80, 120));
        painter.scale(2, 2);
        LayerScope layer(painter, QRectF(0, 0, 80, 60), {.blurSigma = 4.0});
        layer.painter().fillRect(QRectF(20, 20, 30, 20), QColor(200, 30, 30));
    }

    EXPECT_LE(compareImages(image, expected).max, 1);
    EXPECT_EQ(image.pixelColor(100, 60), QColor(Qt::transparent));
}

// Soft content drawn into a reduced layer comes back within a level or two
// of drawing it directly, up to the edges of the layer's bounds (content
// reaching past them is drawn past them) and not beyond them.
TEST(LayerScope, ReducedLayerEnlargesSoftContentFaithfullyWithinItsBounds)
{
    const QSize size(300, 220);
    const QRectF bounds(20.5, 10.25, 250, 190);
    QRadialGradient glow(QPointF(120, 90), 160);
    glow.setColorAt(0.0, QColor(250, 120, 40, 230));
    glow.setColorAt(1.0, QColor(30, 60, 200, 40));
    QImage direct = canvas(size, Qt::transparent);
    {
        QPainter painter(&direct);
        // The bounds run from 20.5 to 270.5 across and from 10.25 to 200.25 down. The clip takes
        // only pixels wholly inside them, so partly covered edge pixels do not enter the
        // comparison.
        painter.setClipRect(QRect(21, 11, 249, 189));
        painter.fillRect(QRectF(0, 0, 300, 220), glow);
    }
    QImage image = canvas(size, Qt::transparent);

    {
        QPainter painter(&image);
        painter.setClipRect(QRect(21, 11, 249, 189));
        painter.scale(2, 2);
        // The bounds are given in user units, so they are halved to cancel the painter's scale of
        // 2.
        LayerScope layer(painter, QRectF(bounds.topLeft() / 2, bounds.size() / 2), {.reduction = 4});
        // Undoes the scale as well, so the glow is drawn with the same device coordinates as in
        // the direct image.
        layer.painter().scale(0.5, 0.5);
        layer.painter().fillRect(QRectF(0, 0, 300, 220), glow);
    }

    const auto difference = compareImages(image, direct);
    EXPECT_LE(difference.max, 2);
    EXPECT_LT(difference.mean, 0.3);
    // One pixel left of the clipped area, and on the next line one pixel below it.
    EXPECT_EQ(image.pixelColor(20, 100), QColor(Qt::transparent));
    EXPECT_EQ(image.pixelColor(150, 200), QColor(Qt::transparent));
}

// A strong blur is drawn at reduced resolution; the result must still be
// a Gaussian of the content within a few levels.
TEST(LayerScope, StrongBlurDrawnReducedStaysCloseToATrueGaussian)
{
    const QSize size(300, 240);
    QImage content = canvas(size, Qt::transparent);
    QPainter(&content).fillRect(QRect(60, 50, 150, 100), QColor(220, 40, 90));
    // The rectangle lies wholly inside the canvas, so transparent edges lose none of it, although
    // 3 sigma is 144 pixels and the blur runs off every side.
    const QImage expected = test::referenceGaussianBlur(content, 48.0, BlurEdges::transparent);
    QImage image = canvas(size, Qt::transparent);

    {
        QPainter painter(&image);
        LayerScope layer(painter, QRectF(0, 0, 300, 240), {.blurSigma = 48.0});
        layer.painter().fillRect(QRect(60, 50, 150, 100), QColor(220, 40, 90));
    }

    EXPECT_LE(compareImages(image, expected).max, 6);
}

TEST(LayerScope, AbsurdBlurKeepsTheLayerBounded)
{
    QImage image = canvas({200, 100});
    QPainter painter(&image);

    // Neither these bounds nor 3 sigma would fit an integer pixel size, so the layer must be
    // limited before it is allocated.
    LayerScope layer(painter, QRectF(-1e15, -1e15, 2e15, 2e15), {.blurSigma = 1e12});
    layer.painter().fillRect(QRectF(0, 0, 200, 100), Qt::red);

    // The limit is eight times the canvas's longer side in both directions, 1600 pixels here.
    EXPECT_LE(layer.deviceRect().width(), 8 * 200);
    EXPECT_LE(layer.deviceRect().height(), 8 * 200);
}

TEST(LayerScope, ClippedAwayLayerIsEmptyAndDrawsNothing)
{
    QImage image = canvas();
    const QImage before = image.copy();
    QPainter painter(&image);
    painter.setClipRect(QRect(0, 0, 50, 50));

    bool empty = false;
    {
        LayerScope layer(painter, QRectF(100, 100, 50, 50));
        empty = layer.isEmpty();
        // Drawing into an empty layer has to be harmless, so callers need not test isEmpty first.
        layer.painter().fillRect(QRectF(0, 0, 200, 160), Qt::black);
    }
    {
        // This one lies inside the clip; zero opacity alone makes it empty.
        LayerScope invisible(painter, QRectF(0, 0, 50, 50), {.opacity = 0.0});
        EXPECT_TRUE(invisible.isEmpty());
        invisible.painter().fillRect(QRectF(0, 0, 200, 160), Qt::black);
    }
    painter.end();

    EXPECT_TRUE(empty);
    EXPECT_EQ(image, before);
}

TEST(LayerScope, NestedLayersMultiplyTheirOpacities)
{
    QImage image = canvas({40, 40}, Qt::transparent);
    QPainter painter(&image);

    {
        LayerScope outer(painter, {.opacity = 0.5});
        // Destroyed before the outer layer, so it is composited into that layer, which then goes
        // onto the canvas: 255 * 0.5 * 0.5 is about 64.
        LayerScope inner(outer.painter(), {.opacity = 0.5});
        inner.painter().fillRect(QRectF(0, 0, 40, 40), Qt::black);
    }

    EXPECT_NEAR(qAlpha(image.pixel(20, 20)), 64, 1);
}

TEST(LayerScope, LeavesTheOuterPainterAsItFoundIt)
{
    QImage image = canvas();
    QPainter painter(&image);
    // State that differs from a painter's defaults, so a layer that reset it instead of restoring
    // it would be noticed.
    painter.translate(10, 5);
    painter.setOpacity(0.8);
    const QTransform transform = painter.transform();

    {
        LayerScope layer(painter, QRectF(0, 0, 50, 50),
                         {.opacity = 0.5, .compositionMode = QPainter::CompositionMode_Plus, .blurSigma = 3});
        layer.painter().fillRect(QRectF(0, 0, 50, 50), Qt::blue);
    }

    // Checked after the layer has closed, since compositing itself uses another opacity and mode
    // on the way to the image.
    EXPECT_EQ(painter.transform(), transform);
    EXPECT_DOUBLE_EQ(painter.opacity(), 0.8);
    EXPECT_EQ(painter.compositionMode(), QPainter::CompositionMode_SourceOver);
}

} // namespace
} // namespace vellumo
