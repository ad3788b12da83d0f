#pragma once

#include "models/Background.h"

#include <QColor>
#include <QImage>
#include <QPointF>
#include <QSize>

#include <string>

namespace vellumo::test {

// `background` painted onto a transparent canvas of `size`.
QImage paintBackground(const Background &background, QSize size, const QImage *image = nullptr);

// A decoration of `kind` in `colors` over `base`, with the defaults a file
// gives the other fields (scale 1, seed 0, opacity 1, no flip, no shift).
DecoratedBackground decoration(const Background &base, DecorKind kind, QList<Color> colors);

// The colour at a point given as fractions of the image's width and height.
QColor colorAt(const QImage &image, QPointF fraction);

// Empty when every channel of `actual` is within `tolerance` of `expected`,
// otherwise a description of both colours.
std::string colorMismatch(const QColor &actual, const QColor &expected, int tolerance = 2);

// The largest and the mean difference of two images of one size, over every
// channel, alpha included.
struct ChannelDifference {
    int max = 0;
    double mean = 0.0;
};
ChannelDifference channelDifference(const QImage &a, const QImage &b);

// How far `large`, scaled smoothly down to the size of `small`, is from it.
struct Downscaled {
    double meanDifference = 0.0; // per channel, 0 to 255
    // Pixels with a channel off by more than 32, as a share of the pixels of
    // `small` that are not `ground`: a shape drawn at another size or place
    // counts against the shapes, not against the whole canvas.
    double shareOfMarksOff = 0.0;
};
Downscaled compareDownscaled(const QImage &large, const QImage &small, QRgb ground);

} // namespace vellumo::test
