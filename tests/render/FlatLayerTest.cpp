/*
 * Draws one rounded metallic body twice under the same perspective, straight and through a
 * FlatLayer, and compares the two pictures pixel by pixel. Both ways use the same paintBody
 * content and the transform from tiltOf. The inverse of that transform takes each pixel back to
 * body coordinates, where the distance to the outline decides whether it falls under the strict
 * limit for calm areas or the loose one for edges. A last test checks which painter transforms the
 * layer is meant for.
 */
#include "render/FlatLayer.h"

#include "render/PerspectiveTransform.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace vellumo {
namespace {

const QSize kCanvas(420, 760);
const QRectF kBody(0, 0, 300, 620);
constexpr double kRadius = 44;

struct Tilt {
    const char *name;
    double tiltX;
    double tiltY;
    double rotationZ;
};

// The perspective about the body's centre, the body centred on the canvas.
QTransform tiltOf(const Tilt &t)
{
    // QTransform products apply from left to right: the body's centre moves to the origin, the
    // perspective acts about it, and the result moves to the middle of the canvas. Another order
    // would tilt the body about a corner.
    return QTransform::fromTranslate(-kBody.width() / 2, -kBody.height() / 2) *
           perspectiveTransform(kCanvas.width(), t.tiltX, t.tiltY, t.rotationZ) *
           QTransform::fromTranslate(kCanvas.width() / 2.0, kCanvas.height() / 2.0);
}

// A metallic body with a dark band and a light stroke inside it: fills that
// vary in both directions, hard inner edges and a thin line.
void paintBody(QPainter &painter, const QPainterPath &outline)
{
    QLinearGradient metal(kBody.topLeft(), kBody.topRight());
    metal.setColorAt(0, QColor(0x6E, 0x69, 0x63));
    metal.setColorAt(0.25, QColor(0xC9, 0xC3, 0xBA));
    metal.setColorAt(0.5, QColor(0x9A, 0x94, 0x8B));
    metal.setColorAt(1, QColor(0x6A, 0x65, 0x5F));
    painter.fillPath(outline, metal);
    QPainterPath band;
    band.addRoundedRect(kBody.adjusted(14, 14, -14, -14), kRadius - 14, kRadius - 14);
    QLinearGradient dark(kBody.topLeft(), kBody.bottomLeft());
    dark.setColorAt(0, QColor(10, 12, 40));
    dark.setColorAt(1, QColor(60, 20, 30));
    painter.fillPath(band, dark);
    painter.setPen(QPen(QColor(240, 235, 227, 190), 1.5));
    painter.setBrush(Qt::NoBrush);
    painter.drawRoundedRect(kBody.adjusted(3, 3, -3, -3), kRadius - 3, kRadius - 3);
}

QPainterPath roundedPath(const QRectF &rect, double radius)
{
    QPainterPath path;
    path.addRoundedRect(rect, radius, radius);
    return path;
}

QImage drawn(const Tilt &tilt, bool flat)
{
    QImage image(kCanvas, QImage::Format_ARGB32_Premultiplied);
    image.fill(QColor(40, 90, 160));
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setTransform(tiltOf(tilt));
    if (!flat) {
        paintBody(painter, roundedPath(kBody, kRadius));
        return image;
    }
    // The content is painted 3 units past the body on all sides, while setOutline gets the true
    // shape. The larger path's radius grows by the same 3 units, to 47, so the two outlines stay
    // parallel.
    const double grow = 3;
    FlatLayer layer(painter, kBody.adjusted(-grow, -grow, grow, grow),
                    FlatLayer::deviceScale(painter, kBody));
    layer.setOutline(kBody, kRadius);
    paintBody(layer.painter(), roundedPath(kBody.adjusted(-grow, -grow, grow, grow), kRadius + grow));
    return image;
}

// How far `p` lies outside the rounded body (negative inside).
double outside(QPointF p)
{
    // Distances are taken from the inner rectangle whose corners are the centres of the corner
    // arcs. At the body's centre qx is -106 and qy is -266, so the result is -106 - 44 = -150, the
    // distance to the nearer sides.
    const double qx = std::abs(p.x() - kBody.center().x()) - (kBody.width() / 2 - kRadius);
    const double qy = std::abs(p.y() - kBody.center().y()) - (kBody.height() / 2 - kRadius);
    // Beyond the inner rectangle both ways the nearest outline is a corner arc, so the distance is
    // radial.
    if (qx > 0 && qy > 0)
        return std::hypot(qx, qy) - kRadius;
    return std::max(qx, qy) - kRadius;
}

class FlatLayerTilts : public ::testing::TestWithParam<Tilt> {};

// The same body drawn through a flat layer and straight under the
// perspective: alike to the eye, and within a few levels away from edges.
TEST_P(FlatLayerTilts, MatchesDrawingStraightUnderThePerspective)
{
    const QImage straight = drawn(GetParam(), false);

    const QImage flat = drawn(GetParam(), true);

    const QTransform back = tiltOf(GetParam()).inverted();
    double sum = 0;
    int worstInside = 0;
    int worstEdge = 0;
    for (int y = 0; y < kCanvas.height(); ++y) {
        for (int x = 0; x < kCanvas.width(); ++x) {
            const QRgb a = straight.pixel(x, y);
            const QRgb b = flat.pixel(x, y);
            const int d = std::max({std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)),
                                    std::abs(qBlue(a) - qBlue(b)), std::abs(qAlpha(a) - qAlpha(b))});
            sum +=
                std::abs(qRed(a) - qRed(b)) + std::abs(qGreen(a) - qGreen(b)) + std::abs(qBlue(a) - qBlue(b));
            // Adding 0.5 maps the pixel's centre and not its corner.
            const QPointF p = back.map(QPointF(x + 0.5, y + 0.5));
            // Away from the outline and from the inner edges and the line.
            const double o = outside(p);
            const bool nearInner = std::abs(o + 14) < 2.5 || std::abs(o + 3) < 3;
            // Pixels well outside the body also land in the loose group, so there the mean over
            // the whole canvas is the tighter check.
            if (o < -2.5 && !nearInner)
                worstInside = std::max(worstInside, d);
            else
                worstEdge = std::max(worstEdge, d);
        }
    }
    EXPECT_LT(sum / (3.0 * kCanvas.width() * kCanvas.height()), 1.0);
    EXPECT_LE(worstInside, 4);
    // On a hard edge a shift of a fraction of a pixel changes a level a lot, so single edge pixels
    // may differ widely while the mean must stay under one level.
    EXPECT_LE(worstEdge, 110);
}

INSTANTIATE_TEST_SUITE_P(Tilts, FlatLayerTilts,
                         ::testing::Values(Tilt{"Template", -0.022, -0.012, 0.03},
                                           Tilt{"Steep", 0.05, -0.07, -0.02}),
                         [](const auto &info) { return std::string(info.param.name); });

// The identity and a plain rotation are affine and must be turned down. The later setTransform
// replaces the rotation and does not add to it.
TEST(FlatLayer, SuitsOnlyAPerspective)
{
    QImage image(10, 10, QImage::Format_ARGB32_Premultiplied);
    QPainter painter(&image);

    const bool flatSuits = FlatLayer::suits(painter);
    painter.rotate(12);
    const bool turnedSuits = FlatLayer::suits(painter);
    painter.setTransform(tiltOf({"Template", -0.022, -0.012, 0.03}));
    const bool tiltedSuits = FlatLayer::suits(painter);

    EXPECT_FALSE(flatSuits);
    EXPECT_FALSE(turnedSuits);
    EXPECT_TRUE(tiltedSuits);
}

} // namespace
} // namespace vellumo
