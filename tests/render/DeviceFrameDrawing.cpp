/*
 * Draws device frames for tests and supplies the numbers to judge them by. draw() paints a device
 * into a transparent image at a margin, and geometryOf() or turnedGeometryOf() gives the matching
 * body and screen in the same box coordinates, which Drawing::at() maps back to pixels. The
 * remaining helpers compare colours and images. Geometry and drawing agree only when both are
 * given the same spec and width.
 */
#include "DeviceFrameDrawing.h"

#include "data/DeviceCatalog.h"
#include "render/DeviceFramePainter.h"

#include <QPainter>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace vellumo::test {

// Constants at namespace scope are local to their file unless declared extern first; the header's
// declarations give these two external linkage.
const QColor kBezel(0x0B, 0x0B, 0x0D);
const QColor kCutout(0x07, 0x07, 0x0A);

const DeviceFinish &titanium()
{
    return FinishCatalog::byId("natural-titanium");
}

Geometry geometryOf(const DeviceSpec &spec, double width)
{
    Geometry g;
    g.s = width / spec.frameSize.width();
    g.body = QRectF(0, 0, width, spec.frameSize.height() * g.s);
    const QRectF sr = spec.screenRect();
    g.screen = QRectF(sr.x() * g.s, sr.y() * g.s, sr.width() * g.s, sr.height() * g.s);
    g.bodyRadius = spec.cornerRadius * g.s;
    g.screenRadius = spec.screenRadius * g.s;
    return g;
}

// `width` is the upright body's length, so the upright width is found first: a 100 x 200 frame at
// width 400 is laid out 200 wide and 400 high, then turned.
Geometry turnedGeometryOf(const DeviceSpec &spec, double width)
{
    Geometry g = geometryOf(spec, width * spec.frameSize.width() / spec.frameSize.height());
    const double bodyWidth = g.body.width();
    // (x, y) upright to (y, bodyWidth - x).
    const auto turned = [bodyWidth](const QRectF &r) {
        // The right side becomes the top: with a body 200 wide, x 20 to 60 and y 10 to 110 turn
        // into x 10 to 110 and y 140 to 180.
        return QRectF(r.top(), bodyWidth - r.right(), r.height(), r.width());
    };
    g.body = turned(g.body);
    g.screen = turned(g.screen);
    return g;
}

// Measures from the rectangle shrunk by the radius, then takes the radius off. For a 100 x 100
// square at the origin with radius 10, the point (105, 50) has qx = 15 and qy = -40, giving 15 -
// 10 = 5.
double distanceOutside(QPointF p, const QRectF &rect, double radius)
{
    const double qx = std::abs(p.x() - rect.center().x()) - (rect.width() / 2 - radius);
    const double qy = std::abs(p.y() - rect.center().y()) - (rect.height() / 2 - radius);
    const double outside = std::hypot(std::max(qx, 0.0), std::max(qy, 0.0));
    return outside + std::min(std::max(qx, qy), 0.0) - radius;
}

QRgb Drawing::at(QPointF boxPoint) const
{
    const QPointF p = boxPoint + origin;
    // floor, not a plain cast, which would pull a point at -0.5 into pixel 0.
    return image.pixel(int(std::floor(p.x())), int(std::floor(p.y())));
}

Drawing draw(const DeviceSpec &spec, const QImage *shot, double shadow, double width, double margin,
             const DeviceFinish &finish, QSize canvas, DeviceOrientation orientation)
{
    const bool turned = orientation == DeviceOrientation::landscape;
    const double height = turned ? spec.frameSize.width() * width / spec.frameSize.height()
                                 : spec.frameSize.height() * width / spec.frameSize.width();
    if (canvas.isEmpty())
        canvas = QSize(int(std::ceil(width + 2 * margin)), int(std::ceil(height + 2 * margin)));
    Drawing d;
    d.origin = QPointF(margin, margin);
    d.image = QImage(canvas, QImage::Format_ARGB32_Premultiplied);
    d.image.fill(Qt::transparent);
    QPainter painter(&d.image);
    painter.translate(d.origin);
    DeviceFramePainter(spec, finish, shot, shadow, orientation).paint(painter, QSizeF(width, height));
    return d;
}

QImage solidImage(QSize size, QColor color)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(color);
    return image;
}

void expectNear(QRgb actual, QColor expected, int tolerance, const char *what)
{
    SCOPED_TRACE(what);
    // Full alpha is required first: only then do premultiplied channels equal the plain colour.
    EXPECT_EQ(qAlpha(actual), 255);
    EXPECT_NEAR(qRed(actual), expected.red(), tolerance);
    EXPECT_NEAR(qGreen(actual), expected.green(), tolerance);
    EXPECT_NEAR(qBlue(actual), expected.blue(), tolerance);
}

QColor withGloss(QColor color, const QRectF &screen, QPointF p)
{
    const QPointF q = p - screen.topLeft();
    // 0 at the corner, 1 on the triangle's long edge.
    const double t = q.x() / (0.55 * screen.width()) + q.y() / (0.42 * screen.height());
    if (t > 1)
        return color;
    const double a = 0.085 * (1 - t);
    return QColor(qRound(color.red() + a * (255 - color.red())),
                  qRound(color.green() + a * (255 - color.green())),
                  qRound(color.blue() + a * (255 - color.blue())));
}

// Weights the stored channel values directly, without undoing gamma; they sum to 1, so white gives
// 255.
double luminance(QRgb c)
{
    return 0.2126 * qRed(c) + 0.7152 * qGreen(c) + 0.0722 * qBlue(c);
}

// Walks the size of `a`, so `b` must be at least as large, and neither may be empty because the
// mean divides by the pixel count.
ImageDifference imageDifference(const QImage &a, const QImage &b)
{
    ImageDifference d;
    double total = 0;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y);
            const QRgb q = b.pixel(x, y);
            const int diff = std::max({std::abs(qRed(p) - qRed(q)), std::abs(qGreen(p) - qGreen(q)),
                                       std::abs(qBlue(p) - qBlue(q)), std::abs(qAlpha(p) - qAlpha(q))});
            total += diff;
            d.worst = std::max(d.worst, diff);
        }
    }
    d.mean = total / (a.width() * a.height());
    return d;
}

} // namespace vellumo::test
