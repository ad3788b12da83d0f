/*
 * Compares shadows drawn by drawFlatShadows under a perspective with the same shadows drawn one by
 * one by drawShadowMask. Both go through shadowed(), which gives them the same opaque ground,
 * transform and canvas, so differences come from the shadow code alone. A second test checks that
 * a covered rectangle is left untouched.
 */
#include "render/FlatShadow.h"

#include "render/PerspectiveTransform.h"
#include "render/ShadowMask.h"

#include <QPainter>
#include <QPainterPath>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>

namespace vellumo {
namespace {

const QSize kCanvas(480, 800);
const QRectF kBody(0, 0, 300, 620);

QTransform tilted()
{
    // Applied from left to right: centre the body on the origin, tilt it there, then move it to
    // the canvas centre.
    return QTransform::fromTranslate(-kBody.width() / 2, -kBody.height() / 2) *
           perspectiveTransform(kCanvas.width(), -0.022, -0.012, 0.03) *
           QTransform::fromTranslate(kCanvas.width() / 2.0, kCanvas.height() / 2.0);
}

QPainterPath body()
{
    QPainterPath path;
    path.addRoundedRect(kBody, 44, 44);
    return path;
}

QImage shadowed(const std::function<void(QPainter &)> &draw)
{
    QImage image(kCanvas, QImage::Format_ARGB32_Premultiplied);
    image.fill(QColor(230, 225, 210));
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setTransform(tilted());
    draw(painter);
    return image;
}

// The device's pair of shadows, blurred flat and mapped once, against each
// blurred on the device: alike to within a few levels around the body, the
// part the body leaves visible.
TEST(FlatShadow, MatchesShadowsBlurredOnTheDevice)
{
    const ShadowLayer layers[] = {{27, 0.28, QPointF(0, 11)}, {7.6, 0.16, QPointF(0, 3)}};
    const QImage straight = shadowed([&](QPainter &painter) {
        // The alpha is rounded to a whole level, so 0.28 becomes 71 and 0.16 becomes 41.
        for (const ShadowLayer &layer : layers)
            drawShadowMask(painter, body(), layer.sigma, QColor(0, 0, 0, int(layer.alpha * 255 + 0.5)),
                           layer.offset);
    });

    // The empty last argument names no covered area, so the shadows are drawn under the body as
    // well.
    const QImage flat = shadowed([&](QPainter &painter) { drawFlatShadows(painter, body(), layers, {}); });

    const QTransform back = tilted().inverted();
    double sum = 0;
    int count = 0;
    int worst = 0;
    for (int y = 0; y < kCanvas.height(); ++y) {
        for (int x = 0; x < kCanvas.width(); ++x) {
            // The test uses the plain rectangle, so the small areas outside the rounded corners
            // are skipped along with the body.
            if (kBody.contains(back.map(QPointF(x + 0.5, y + 0.5))))
                continue;
            ++count;
            const QRgb a = straight.pixel(x, y);
            const QRgb b = flat.pixel(x, y);
            const int d = std::max({std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)),
                                    std::abs(qBlue(a) - qBlue(b))});
            sum +=
                std::abs(qRed(a) - qRed(b)) + std::abs(qGreen(a) - qGreen(b)) + std::abs(qBlue(a) - qBlue(b));
            worst = std::max(worst, d);
        }
    }
    // The mean is taken over the counted pixels; including the skipped ones would dilute it.
    EXPECT_LT(sum / (3.0 * count), 1.0) << sum / (3.0 * count);
    EXPECT_LE(worst, 6) << worst;
}

// Pixels inside the covered rectangle are left for what is drawn over them.
TEST(FlatShadow, LeavesTheCoveredInsideAlone)
{
    const ShadowLayer layers[] = {{27, 0.5, QPointF(0, 11)}};
    const QRectF covered = kBody.adjusted(30, 30, -30, -30);

    const QImage flat =
        shadowed([&](QPainter &painter) { drawFlatShadows(painter, body(), layers, covered); });

    const QPoint centre = tilted().map(kBody.center()).toPoint();
    const QPoint below = tilted().map(QPointF(kBody.center().x(), kBody.bottom() + 8)).toPoint();
    // Exact equality with the ground: at alpha 0.5 even a trace of the shadow would show here.
    EXPECT_EQ(flat.pixel(centre), QColor(230, 225, 210).rgb());
    // Eight units under the body is still inside the shadow, which is shifted by 11. Its alpha
    // there is about 0.5 * 0.54 = 0.27, which takes red from 230 to around 167.
    EXPECT_LT(qRed(flat.pixel(below)), 200);
}

} // namespace
} // namespace vellumo
