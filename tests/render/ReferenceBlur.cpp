/*
 * Blurs an image one channel at a time and measures how far two images lie apart. Each channel is
 * unpacked into a plane of doubles, which convolve rewrites in place, first along the rows and
 * then along the columns, before it is rounded back into bytes. One set of weights from
 * gaussianKernel serves both passes. The comparison shares no state with the blur.
 */
#include "ReferenceBlur.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

namespace vellumo::test {

namespace {

// Needs a sigma above zero, since zero would make the single weight 0/0. A sigma of 1.5 gives
// radius 6 and so 13 weights.
std::vector<double> gaussianKernel(double sigma)
{
    const int radius = int(std::ceil(4.0 * sigma));
    std::vector<double> kernel(static_cast<std::size_t>(2 * radius + 1));
    double sum = 0.0;
    for (int i = -radius; i <= radius; ++i) {
        kernel[std::size_t(i + radius)] = std::exp(-0.5 * i * i / (sigma * sigma));
        sum += kernel[std::size_t(i + radius)];
    }
    // With weights that total one, a flat area keeps its level despite the cut tails.
    for (double &k : kernel)
        k /= sum;
    return kernel;
}

// One axis of the convolution over `count` lines of `length` samples, where
// sample i of line l sits at l * lineStep + i * step.
void convolve(std::vector<double> &data, int count, int length, int lineStep, int step,
              const std::vector<double> &kernel, BlurEdges edges)
{
    const int radius = int(kernel.size() / 2);
    // Sums read from this copy, because writing results into data would otherwise feed blurred
    // samples into later ones.
    std::vector<double> line(static_cast<std::size_t>(length));
    for (int l = 0; l < count; ++l) {
        for (int i = 0; i < length; ++i)
            line[std::size_t(i)] = data[std::size_t(l * lineStep + i * step)];
        for (int i = 0; i < length; ++i) {
            double sum = 0.0;
            for (int k = -radius; k <= radius; ++k) {
                int j = i + k;
                if (j < 0 || j >= length) {
                    // Skipped samples count as zero and the other weights are not scaled up, so
                    // the border fades. Otherwise the nearest edge sample is repeated.
                    if (edges == BlurEdges::transparent)
                        continue;
                    j = std::clamp(j, 0, length - 1);
                }
                sum += kernel[std::size_t(k + radius)] * line[std::size_t(j)];
            }
            data[std::size_t(l * lineStep + i * step)] = sum;
        }
    }
}

} // namespace

QImage referenceGaussianBlur(const QImage &image, double sigma, BlurEdges edges)
{
    const int channels = image.format() == QImage::Format_Alpha8 ? 1 : 4;
    const int w = image.width();
    const int h = image.height();
    const std::vector<double> kernel = gaussianKernel(sigma);
    QImage out = image.copy();
    for (int c = 0; c < channels; ++c) {
        std::vector<double> plane(static_cast<std::size_t>(w) * static_cast<std::size_t>(h));
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                plane[std::size_t(y * w + x)] = image.constScanLine(y)[x * channels + c];
        // Rows are h lines starting w apart with step 1; columns are w lines starting 1 apart with
        // step w.
        convolve(plane, h, w, w, 1, kernel, edges);
        convolve(plane, w, h, 1, w, kernel, edges);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                out.scanLine(y)[x * channels + c] = uchar(std::lround(plane[std::size_t(y * w + x)]));
    }
    return out;
}

ImageDifference compareImages(const QImage &a, const QImage &b)
{
    // Counts pixel bytes only, leaving out row padding: an Alpha8 row of 10 pixels is stored in 12
    // bytes but compared over 10.
    const int bytes = a.width() * (a.depth() / 8);
    ImageDifference difference;
    double total = 0.0;
    for (int y = 0; y < a.height(); ++y)
        for (int i = 0; i < bytes; ++i) {
            const int d = std::abs(int(a.constScanLine(y)[i]) - int(b.constScanLine(y)[i]));
            difference.max = std::max(difference.max, d);
            total += d;
        }
    difference.mean = total / (double(bytes) * a.height());
    return difference;
}

} // namespace vellumo::test
