#pragma once

#include <array>

class QImage;
class QPoint;
class QSize;

namespace vellumo {

// What the blur sees beyond the image's border.
enum class BlurEdges {
    transparent, // zeros: content fades out towards the border (layers, masks)
    clamp,       // the border pixels repeat: an opaque picture stays opaque
};

enum class BlurPath {
    automatic,      // large sigmas blur a reduced copy (see blurDownscaleFactor)
    fullResolution, // every pass at full size
};

// Blurred content further than this many sigmas from a pixel adds nothing
// visible to it.
inline constexpr double kBlurReach = 3.0;

// `sigma` limited to sixteen times the larger side of `size`. A blur that
// wide is all but flat already; larger ones would only cost time and memory
// (a document may ask for any blur) and overflow the box widths.
double limitSigma(double sigma, const QSize &size);

// Odd widths, ascending, of three box filters whose succession approximates a
// Gaussian of `sigma` (all 1 when the blur would be invisible).
std::array<int, 3> boxWidthsForGauss(double sigma);

// The factor (1, 2, 4 or 8) by which BlurPath::automatic reduces the image before
// blurring: the reduced sigma stays at 10 pixels or more.
int blurDownscaleFactor(double sigma);

// The sigma, in reduced pixels, that blurring a copy reduced by `factor` needs
// for a total of `sigma` full-size pixels: the reduction and the bilinear
// enlargement add some blur of their own.
double reducedSigma(double sigma, int factor);

// Bilinear enlargement of `reduced`, a picture drawn `factor` times smaller,
// into `out` of the same format (Alpha8, Grayscale8 or 32 bits per pixel).
// out covers full-size pixels from `origin` on: its pixel (x, y) samples the
// reduced picture at ((origin.x + x + 0.5) / factor - 0.5, likewise y), clamped.
void enlargeBilinear(const QImage &reduced, int factor, QPoint origin, QImage &out);

// Gaussian blur of `image` in place with `sigma` in pixels (limited by
// limitSigma), on lines padded as `edges` says: a direct kernel below sigma 3,
// three running box passes per axis above, on a reduced copy for large
// sigmas unless `path` asks for full resolution. Alpha8 and Grayscale8 are
// blurred as one channel, ARGB32_Premultiplied (and RGB32 with clamped edges)
// as four; any other format is converted to ARGB32_Premultiplied first.
// Scratch memory is kept per thread and reused.
void gaussianBlur(QImage &image, double sigma, BlurEdges edges = BlurEdges::transparent,
                  BlurPath path = BlurPath::automatic);

} // namespace vellumo
