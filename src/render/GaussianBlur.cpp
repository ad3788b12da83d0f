/*
 * Blurs 8-bit images in place, along the rows first and then down the columns. The public entry
 * point turns the image into a plain view of its bytes and picks one of three routes: a normalised
 * Gaussian kernel for small sigmas, three running boxes for larger ones, or the same work on a
 * box-reduced copy that is enlarged back over the original. The arithmetic behind these choices
 * (box widths, reduction factor, corrected sigma) is public too, so that a caller drawing at a
 * reduced scale can repeat it. Working memory is shared by the routes through one set of
 * per-thread buffers, so a pointer into a buffer holds only until a later step grows that buffer.
 */
#include "render/GaussianBlur.h"

#include "render/BlurKernels.h"

#include <QImage>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <vector>

namespace vellumo {

namespace {

// Reduced copies keep at least this sigma, which holds the error of the
// box-down, blur, bilinear-up chain to a few 8-bit levels.
constexpr double kMinReducedSigma = 10.0;
constexpr int kMaxDownscale = 8;

// Below this sigma three boxes miss the Gaussian's shape by many levels; a
// direct kernel of 2 * ceil(3 sigma) + 1 taps is cheap there.
constexpr double kDirectKernelBelow = 3.0;

// A view that owns nothing: the image or the scratch buffer behind `bits` must outlive it and must
// not be reallocated meanwhile.
struct Plane {
    std::uint8_t *bits = nullptr;
    // In bytes, and at least width * channels; rows may end in padding, which the passes leave
    // alone.
    qsizetype stride = 0;
    int width = 0;
    int height = 0;
    // Also the bytes per pixel: 4, or 1 for a mask or grey picture.
    int channels = 4;

    std::uint8_t *row(int y) const { return bits + y * stride; }
};

// Per-thread buffers, grown on demand and kept: layers and shadows blur every
// frame, and fresh memory costs a page fault per 4 KiB.
struct Scratch {
    std::vector<std::uint32_t> line;
    std::vector<std::uint32_t> line2;
    std::vector<float> accumulator;
    std::vector<std::uint8_t> ring;
    std::vector<std::int32_t> sums;
    std::vector<std::uint8_t> zeros;
    std::vector<std::uint8_t> spareRows;
    std::vector<const std::uint8_t *> inRows;
    std::vector<std::uint8_t *> outRows;
    std::vector<std::uint8_t> reduced;
    std::vector<std::int16_t> expanded;
    std::vector<std::int32_t> taps;
};

thread_local Scratch t_scratch;

// Returns room for at least `count` elements. Old contents stay, so a caller that needs zeros must
// write them. Growing may move the buffer, which invalidates pointers taken from the same vector
// earlier; two uses at once need two different vectors.
template <typename T> T *sized(std::vector<T> &buffer, std::size_t count)
{
    if (buffer.size() < count)
        buffer.resize(count);
    return buffer.data();
}

// The pixels the three passes together consume on each side of a line: widths 5, 5 and 7 give 2 +
// 2 + 3 = 7.
int radiusSum(const std::array<int, 3> &widths)
{
    return (widths[0] - 1) / 2 + (widths[1] - 1) / 2 + (widths[2] - 1) / 2;
}

// Three in-place passes over one padded line of 4-byte pixels; the last one
// writes `length` pixels to `out`.
void blurLine(std::uint32_t *line, int length, const std::array<int, 3> &widths, std::uint32_t *out)
{
    // Each pass yields width - 1 fewer pixels than it reads, because only complete windows count.
    // With 100 pixels and widths 5, 5 and 7, the padded line of 114 shrinks to 110, then 106, then
    // exactly 100. Results start at index 0, so the padding in front is used up as well and `out`
    // may be `line` itself.
    const int radii = radiusSum(widths);
    int available = length + 2 * radii;
    kernels::boxLine4(line, line, available - widths[0] + 1, widths[0]);
    available -= widths[0] - 1;
    kernels::boxLine4(line, line, available - widths[1] + 1, widths[1]);
    kernels::boxLine4(line, out, length, widths[2]);
}

// Fills `radii` pixels on both sides of the content. The content must already stand at line +
// radii, since clamping reads its first and last pixel from there.
void padLine(std::uint32_t *line, int length, int radii, BlurEdges edges)
{
    const std::uint32_t first = edges == BlurEdges::clamp ? line[radii] : 0u;
    const std::uint32_t last = edges == BlurEdges::clamp ? line[radii + length - 1] : 0u;
    std::fill_n(line, radii, first);
    std::fill_n(line + radii + length, radii, last);
}

void blurRowsFourChannels(const Plane &plane, const std::array<int, 3> &widths, BlurEdges edges)
{
    const int radii = radiusSum(widths);
    std::uint32_t *line = sized(t_scratch.line, std::size_t(plane.width) + 2 * std::size_t(radii));
    for (int y = 0; y < plane.height; ++y) {
        auto *row = reinterpret_cast<std::uint32_t *>(plane.row(y));
        // The row is copied out first, so the last pass can write straight back into the image.
        std::memcpy(line + radii, row, std::size_t(plane.width) * 4);
        padLine(line, plane.width, radii, edges);
        blurLine(line, plane.width, widths, row);
    }
}

// Single-channel rows are blurred four at a time, packed as the four bytes of
// one line, so they share the vectorised four-channel pass.
void blurRowsOneChannel(const Plane &plane, const std::array<int, 3> &widths, BlurEdges edges)
{
    const int radii = radiusSum(widths);
    std::uint32_t *line = sized(t_scratch.line, std::size_t(plane.width) + 2 * std::size_t(radii));
    std::uint8_t *spare = sized(t_scratch.spareRows, std::size_t(plane.width));
    for (int y = 0; y < plane.height; y += 4) {
        std::uint8_t *rows[4];
        // In a height that is no multiple of four, the last group fills up with the spare row: for
        // 6 rows, the second group holds rows 4 and 5 and the spare twice. What the spare lanes
        // hold does not matter, as their result lands in the spare row again.
        for (int k = 0; k < 4; ++k)
            rows[k] = y + k < plane.height ? plane.row(y + k) : spare;
        kernels::interleave4(rows, line + radii, plane.width);
        padLine(line, plane.width, radii, edges);
        blurLine(line, plane.width, widths, line);
        // Unpacks from the start of the line, not from line + radii, because blurLine leaves its
        // result there.
        kernels::deinterleave4(line, rows, plane.width);
    }
}

void blurColumns(const Plane &plane, const std::array<int, 3> &widths, BlurEdges edges)
{
    const int radii = radiusSum(widths);
    // Channels need no separate handling here: a column pass treats every byte of a row as a
    // column of its own.
    const int rowBytes = plane.width * plane.channels;
    const std::uint8_t *zeros = sized(t_scratch.zeros, std::size_t(rowBytes));
    std::fill_n(t_scratch.zeros.data(), rowBytes, 0);
    const int inCount = plane.height + 2 * radii;
    const std::uint8_t **in = sized(t_scratch.inRows, std::size_t(inCount));
    std::uint8_t **out = sized(t_scratch.outRows, std::size_t(plane.height));
    // Clamped padding may point at the image's own first and last rows: the
    // sweep reads each input row for the last time before it writes that row.
    const std::uint8_t *above = edges == BlurEdges::clamp ? plane.row(0) : zeros;
    const std::uint8_t *below = edges == BlurEdges::clamp ? plane.row(plane.height - 1) : zeros;
    // Padding costs only pointers: entries before the first row and after the last all refer to
    // one shared row, and entry radii + y is image row y.
    for (int p = 0; p < inCount; ++p) {
        const int y = p - radii;
        in[p] = y < 0 ? above : y >= plane.height ? below : plane.row(y);
    }
    for (int y = 0; y < plane.height; ++y)
        out[y] = plane.row(y);
    std::uint8_t *ring = sized(t_scratch.ring, std::size_t(widths[1] + widths[2]) * std::size_t(rowBytes));
    std::int32_t *sums = sized(t_scratch.sums, 3 * std::size_t(rowBytes));
    kernels::boxColumns3(in, out, plane.height, rowBytes, widths.data(), ring, sums);
}

std::vector<float> gaussianWeights(double sigma)
{
    // Three sigmas on each side: sigma 1 gives radius 3 and 7 weights.
    const int radius = std::max(1, int(std::ceil(3.0 * sigma)));
    std::vector<float> weights(static_cast<std::size_t>(2 * radius + 1));
    double total = 0.0;
    std::vector<double> exact(weights.size());
    for (int i = -radius; i <= radius; ++i)
        total += exact[std::size_t(i + radius)] = std::exp(-0.5 * i * i / (sigma * sigma));
    // Dividing by the sum makes up for the tails cut off, so an even area keeps its level.
    for (std::size_t i = 0; i < weights.size(); ++i)
        weights[i] = float(exact[i] / total);
    return weights;
}

void convolveAlongRows(const Plane &plane, const std::vector<float> &weights, BlurEdges edges)
{
    const int taps = int(weights.size());
    const int radius = taps / 2;
    const std::size_t padded = std::size_t(plane.width) + 2 * std::size_t(radius);
    std::uint32_t *line = sized(t_scratch.line, padded);
    // The unpacked result needs a line of its own only for single-channel rows; four-channel rows
    // are written directly into the image.
    std::uint32_t *result = sized(t_scratch.line2, std::size_t(plane.width));
    std::uint8_t *spare = sized(t_scratch.spareRows, std::size_t(plane.width));
    for (int y = 0; y < plane.height; y += plane.channels == 4 ? 1 : 4) {
        if (plane.channels == 4) {
            std::memcpy(line + radius, plane.row(y), std::size_t(plane.width) * 4);
            padLine(line, plane.width, radius, edges);
            kernels::convolveLine4(line, reinterpret_cast<std::uint32_t *>(plane.row(y)), plane.width,
                                   weights.data(), taps);
            continue;
        }
        std::uint8_t *rows[4];
        for (int k = 0; k < 4; ++k)
            rows[k] = y + k < plane.height ? plane.row(y + k) : spare;
        kernels::interleave4(rows, line + radius, plane.width);
        padLine(line, plane.width, radius, edges);
        kernels::convolveLine4(line, result, plane.width, weights.data(), taps);
        kernels::deinterleave4(result, rows, plane.width);
    }
}

void convolveAlongColumns(const Plane &plane, const std::vector<float> &weights, BlurEdges edges)
{
    const int taps = int(weights.size());
    const int radius = taps / 2;
    const std::size_t rowBytes = std::size_t(plane.width) * std::size_t(plane.channels);
    const int slots = radius + 1;
    // Rows are overwritten in order; the ring keeps the originals of the last
    // radius + 1 rows, which later outputs still read.
    std::uint8_t *ring = sized(t_scratch.ring, std::size_t(slots) * rowBytes);
    std::uint8_t *zeros = sized(t_scratch.zeros, rowBytes);
    std::fill_n(zeros, rowBytes, 0);
    float *accumulator = sized(t_scratch.accumulator, rowBytes);
    const std::uint8_t **rows = sized(t_scratch.inRows, std::size_t(taps));
    // Row y lives in slot y % slots. With radius 3 there are 4 slots, so at y = 5 rows 2 to 5 come
    // from slots 2, 3, 0 and 1, while rows 6 to 8 are still untouched in the image.
    auto original = [&](int y) { return ring + std::size_t(y % slots) * rowBytes; };
    for (int y = 0; y < plane.height; ++y) {
        // Must come before the convolution below, which overwrites this row.
        std::memcpy(original(y), plane.row(y), rowBytes);
        for (int k = 0; k < taps; ++k) {
            const int q = y - radius + k;
            // Rows above the image are asked for only while y < radius, when slot 0 still holds
            // the original row 0. The last row is overwritten only in the final step; there it is
            // input and output at once under clamping, so convolveRows must read a byte column
            // before writing it.
            if (q < 0)
                rows[k] = edges == BlurEdges::clamp ? original(0) : zeros;
            else if (q >= plane.height)
                rows[k] = edges == BlurEdges::clamp ? plane.row(plane.height - 1) : zeros;
            else
                rows[k] = q <= y ? original(q) : plane.row(q);
        }
        kernels::convolveRows(rows, weights.data(), taps, plane.row(y), int(rowBytes), accumulator);
    }
}

void blurFullResolution(const Plane &plane, double sigma, BlurEdges edges)
{
    if (sigma < kDirectKernelBelow) {
        const std::vector<float> weights = gaussianWeights(sigma);
        convolveAlongRows(plane, weights, edges);
        convolveAlongColumns(plane, weights, edges);
        return;
    }
    const std::array<int, 3> widths = boxWidthsForGauss(sigma);
    if (widths[2] <= 1)
        return;
    if (plane.channels == 4)
        blurRowsFourChannels(plane, widths, edges);
    else
        blurRowsOneChannel(plane, widths, edges);
    blurColumns(plane, widths, edges);
}

// Box-reduce by `factor`, blur, enlarge bilinearly.
void blurReduced(const Plane &plane, double sigma, BlurEdges edges, int factor)
{
    // One block of padding on every side carries the edge rule into the
    // reduced copy: the reduced edge repeats the reduced edge pixels, not
    // blocks that mix them with their inner neighbours.
    constexpr int kPadBlocks = 1;
    Plane reduced;
    // Rounded up, so a partial block at the right or bottom still gets a reduced pixel: 101 pixels
    // at factor 4 make 26 blocks, 28 with the padding.
    reduced.width = (plane.width + factor - 1) / factor + 2 * kPadBlocks;
    reduced.height = (plane.height + factor - 1) / factor + 2 * kPadBlocks;
    reduced.channels = plane.channels;
    reduced.stride = qsizetype(reduced.width) * plane.channels;
    reduced.bits = sized(t_scratch.reduced, std::size_t(reduced.stride) * std::size_t(reduced.height));
    // Good only for the reduction: the column pass of the blur below takes the same buffer and may
    // move it. `reduced` is used by no other step, so its pointer survives.
    std::int32_t *sums = sized(t_scratch.sums, std::size_t(plane.width) * std::size_t(plane.channels));
    kernels::downscaleBox(plane.bits, int(plane.stride), plane.width, plane.height, plane.channels, factor,
                          kPadBlocks, edges == BlurEdges::clamp, reduced.bits, int(reduced.stride), sums);

    blurFullResolution(reduced, reducedSigma(sigma, factor), edges);

    std::int16_t *expanded =
        sized(t_scratch.expanded, 2 * std::size_t(plane.width) * std::size_t(plane.channels));
    // The enlargement starts one block in, to skip the padding. At factor 4, image pixel 0 samples
    // reduced position (4 + 0.5) / 4 - 0.5 = 0.625, between the padding and the first real block.
    std::int32_t *taps = sized(t_scratch.taps, 2 * std::size_t(plane.width));
    kernels::upscaleBilinear(reduced.bits, int(reduced.stride), reduced.width, reduced.height, plane.channels,
                             factor, kPadBlocks * factor, kPadBlocks * factor, plane.bits, int(plane.stride),
                             plane.width, plane.height, expanded, taps);
}

} // namespace

// A box of width w has variance (w * w - 1) / 12, and variances add up over successive passes. The
// widths are the two neighbouring odd numbers around the ideal one, mixed so that the sum comes
// closest to sigma squared.
std::array<int, 3> boxWidthsForGauss(double sigma)
{
    if (!(sigma > 0.0))
        return {1, 1, 1};
    constexpr double n = 3.0;
    const double variance12 = 12.0 * sigma * sigma;
    int lower = int(std::floor(std::sqrt(variance12 / n + 1.0)));
    // Odd widths keep each box centred on its pixel, so the blur does not shift the picture.
    if (lower % 2 == 0)
        --lower;
    const int upper = lower + 2;
    // How many boxes take the smaller width. For sigma 3, lower is 5 and this gives -36 / -24 =
    // 1.5, rounded to 2, hence widths 5, 5 and 7.
    const double lowerCount =
        (variance12 - n * lower * lower - 4.0 * n * lower - 3.0 * n) / (-4.0 * lower - 4.0);
    const int m = std::clamp(int(std::lround(lowerCount)), 0, 3);
    std::array<int, 3> widths{};
    for (int i = 0; i < 3; ++i)
        widths[std::size_t(i)] = i < m ? lower : upper;
    return widths;
}

// An infinite sigma becomes finite here too: a 1920 x 1080 image allows 30720 at most.
double limitSigma(double sigma, const QSize &size)
{
    return std::min(sigma, 16.0 * std::max(size.width(), size.height()));
}

double reducedSigma(double sigma, int factor)
{
    if (factor <= 1)
        return sigma;
    const double f2 = double(factor) * factor;
    // Variance added by the box average over `factor` pixels, then by the bilinear tent of that
    // half-width. For sigma 50 at factor 4 that is 1.25 + 2.67, leaving about 49.96 full-size or
    // 12.49 reduced pixels. The floor of 1 below keeps the root real for small sigmas.
    const double added = (f2 - 1.0) / 12.0 + f2 / 6.0;
    return std::sqrt(std::max(sigma * sigma - added, 1.0)) / factor;
}

void enlargeBilinear(const QImage &reduced, int factor, QPoint origin, QImage &out)
{
    if (reduced.isNull() || out.isNull())
        return;
    // Taken from `reduced` alone and applied to both images, hence the need for one common format.
    const int channels = reduced.depth() == 8 ? 1 : 4;
    std::int16_t *expanded = sized(t_scratch.expanded, 2 * std::size_t(out.width()) * std::size_t(channels));
    std::int32_t *taps = sized(t_scratch.taps, 2 * std::size_t(out.width()));
    kernels::upscaleBilinear(reduced.constBits(), int(reduced.bytesPerLine()), reduced.width(),
                             reduced.height(), channels, factor, origin.x(), origin.y(), out.bits(),
                             int(out.bytesPerLine()), out.width(), out.height(), expanded, taps);
}

int blurDownscaleFactor(double sigma)
{
    int factor = 1;
    // Sigma 50 passes at 25 and 12.5 but not at 6.25, so the factor is 4. The cap ends the loop at
    // 8 however large sigma is.
    while (factor < kMaxDownscale && sigma / (2 * factor) >= kMinReducedSigma)
        factor *= 2;
    return factor;
}

void gaussianBlur(QImage &image, double sigma, BlurEdges edges, BlurPath path)
{
    // Written as a negation so that a NaN sigma returns here as well.
    if (image.isNull() || !(sigma > 0.0))
        return;
    sigma = limitSigma(sigma, image.size());
    int channels = 4;
    switch (image.format()) {
    case QImage::Format_Alpha8:
    case QImage::Format_Grayscale8:
        channels = 1;
        break;
    case QImage::Format_ARGB32_Premultiplied:
        break;
    // Fading into transparent borders needs an alpha channel, which RGB32 lacks; with clamped
    // edges the picture stays opaque and can keep its format.
    case QImage::Format_RGB32:
        if (edges == BlurEdges::clamp)
            break;
        image.convertTo(QImage::Format_ARGB32_Premultiplied);
        break;
    default:
        image.convertTo(QImage::Format_ARGB32_Premultiplied);
        break;
    }

    Plane plane;
    // Taken only after the conversions above, which may replace the pixel memory. The non-const
    // bits() also detaches the image, so other QImage copies sharing its data keep their unblurred
    // pixels.
    plane.bits = image.bits();
    plane.stride = image.bytesPerLine();
    plane.width = image.width();
    plane.height = image.height();
    plane.channels = channels;

    const int factor = path == BlurPath::automatic ? blurDownscaleFactor(sigma) : 1;
    if (factor > 1)
        blurReduced(plane, sigma, edges, factor);
    else
        blurFullResolution(plane, sigma, edges);
}

} // namespace vellumo
