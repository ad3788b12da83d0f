#pragma once

#include <array>

class QImage;

namespace vellumo {

// What the blur sees beyond the image's border.
enum class BlurEdges {
    Transparent, // zeros: content fades out towards the border (layers, masks)
    Clamp,       // the border pixels repeat: an opaque picture stays opaque
};

enum class BlurPath {
    Auto,           // large sigmas blur a reduced copy (see blurDownscaleFactor)
    FullResolution, // every pass at full size
};

// Odd widths, ascending, of three box filters whose succession approximates a
// Gaussian of `sigma` (all 1 when the blur would be invisible).
std::array<int, 3> boxWidthsForGauss(double sigma);

// The factor (1, 2, 4 or 8) by which BlurPath::Auto reduces the image before
// blurring: the reduced sigma stays at 10 pixels or more.
int blurDownscaleFactor(double sigma);

// The sigma, in reduced pixels, that blurring a copy reduced by `factor` needs
// for a total of `sigma` full-size pixels: the reduction and the bilinear
// enlargement add some blur of their own.
double reducedSigma(double sigma, int factor);

// Gaussian blur of `image` in place with `sigma` in pixels, by three box
// passes per axis on lines padded as `edges` says. Alpha8 and Grayscale8 are
// blurred as one channel, ARGB32_Premultiplied (and RGB32 with clamped edges)
// as four; any other format is converted to ARGB32_Premultiplied first.
// Scratch memory is kept per thread and reused.
void gaussianBlur(QImage &image, double sigma, BlurEdges edges = BlurEdges::Transparent,
                  BlurPath path = BlurPath::Auto);

} // namespace vellumo
