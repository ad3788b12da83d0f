/*
 * Checks the device-space helpers against independent figures: the local scale of a transform
 * against a finite-difference measurement, and a painter's clip bounds against rectangles worked
 * out by hand.
 */
#include "render/DeviceSpace.h"

#include "render/PerspectiveTransform.h"

#include <QImage>
#include <QLineF>
#include <QPainter>

#include <gtest/gtest.h>

#include <cmath>

namespace vellumo {
namespace {

// The area scale measured: a tiny square mapped and its area compared.
double measuredScale(const QTransform &t, QPointF at)
{
    const double h = 1e-3;
    const QPointF o = t.map(at);
    const QPointF dx = t.map(at + QPointF(h, 0)) - o;
    const QPointF dy = t.map(at + QPointF(0, h)) - o;
    // The cross product is the area of the mapped parallelogram, and its root over h a mean length
    // scale. Scaling by (2, 3) gives sqrt(6), about 2.45.
    return std::sqrt(std::abs(dx.x() * dy.y() - dx.y() * dy.x())) / h;
}

TEST(DeviceSpace, ScaleFollowsTheTransformLocally)
{
    const QTransform tilted =
        perspectiveTransform(1000, 0.08, -0.05, 0.1) * QTransform::fromTranslate(500, 900);
    const QTransform cases[] = {QTransform(), QTransform::fromScale(2, 3),
                                QTransform().rotate(30).scale(0.5, 0.5), tilted};
    for (const QTransform &t : cases)
        for (QPointF at : {QPointF(0, 0), QPointF(-300, 400), QPointF(250, -350)})
            EXPECT_NEAR(deviceScaleAt(t, at), measuredScale(t, at), 1e-4) << at.x() << "," << at.y();
}

TEST(DeviceSpace, ClipBoundsAreInDevicePixels)
{
    QImage image(200, 100, QImage::Format_ARGB32_Premultiplied);
    QPainter painter(&image);

    EXPECT_EQ(deviceClipBounds(painter), QRect(0, 0, 200, 100));
    painter.scale(2, 2);
    painter.setClipRect(QRectF(10, 10, 20, 15));
    EXPECT_EQ(deviceClipBounds(painter), QRect(20, 20, 40, 30));
    painter.setClipRect(QRectF(90, 0, 50, 50));
    // In device pixels the clip runs from x = 180 to 280 and is cut off at the image's width of
    // 200, which leaves 20.
    EXPECT_EQ(deviceClipBounds(painter), QRect(180, 0, 20, 100));
}

} // namespace
} // namespace vellumo
