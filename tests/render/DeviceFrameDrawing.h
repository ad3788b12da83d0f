#pragma once

#include "models/DeviceSpec.h"
#include "models/Enums.h"

#include <QColor>
#include <QImage>
#include <QRectF>

// Drawing a device frame on a transparent canvas and reading its pixels.
namespace vellumo::test {

extern const QColor kBezel;
extern const QColor kCutout;

const DeviceFinish &titanium();

// The model's screen, body and scale at a body width in pixels.
struct Geometry {
    double s = 0;
    QRectF body;
    QRectF screen;
    double bodyRadius = 0;
    double screenRadius = 0;
};

Geometry geometryOf(const DeviceSpec &spec, double width);

// The same for the device turned a quarter to the left in a box `width`
// wide: the upright body's top on the left, its left side at the bottom.
Geometry turnedGeometryOf(const DeviceSpec &spec, double width);

// How far `p` lies outside the rounded rectangle (negative inside).
double distanceOutside(QPointF p, const QRectF &rect, double radius);

// The device drawn on a transparent canvas with `margin` pixels around the
// body; `origin` is where the painter's box starts.
struct Drawing {
    QImage image;
    QPointF origin;

    // The pixel under a point of the painter's box.
    QRgb at(QPointF boxPoint) const;
};

// `canvas` empty: the body plus the margin, rounded up. `width` is the
// box's, the body's length when turned.
Drawing draw(const DeviceSpec &spec, const QImage *shot, double shadow, double width, double margin = 0,
             const DeviceFinish &finish = titanium(), QSize canvas = {},
             DeviceOrientation orientation = DeviceOrientation::portrait);

QImage solidImage(QSize size, QColor color);

// An opaque pixel within `tolerance` of `expected` in every channel.
void expectNear(QRgb actual, QColor expected, int tolerance, const char *what);

// `color` under the screen's gloss at `p`: white fading from alpha 0.085 at
// the screen's top-left corner to 0 on the long edge of the triangle over
// that corner.
QColor withGloss(QColor color, const QRectF &screen, QPointF p);

double luminance(QRgb c);

struct ImageDifference {
    double mean = 0;
    int worst = 0;
};

// The largest channel difference per pixel, alpha included: its mean over
// the images and its largest value.
ImageDifference imageDifference(const QImage &a, const QImage &b);

} // namespace vellumo::test
