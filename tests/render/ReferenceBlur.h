#pragma once

#include "render/GaussianBlur.h"

#include <QImage>

namespace vellumo::test {

// A true separable Gaussian (kernel to 4 sigma, in double, rounded once) of
// an ARGB32_Premultiplied or Alpha8 image, for comparison. Slow: small images only.
QImage referenceGaussianBlur(const QImage &image, double sigma, BlurEdges edges);

struct ImageDifference {
    int max = 0;
    double mean = 0.0;
};

// Per-byte difference of two images of one format and size.
ImageDifference compareImages(const QImage &a, const QImage &b);

} // namespace vellumo::test
