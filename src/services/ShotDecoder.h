#pragma once

#include "models/Problem.h"

#include <QImage>
#include <QSize>
#include <QString>

class QByteArray;

// Decoding screenshots at reduced size, safely. Pure functions: safe on any
// thread.

namespace vellumo {

// A decoded image, or the reason there is none, in words for the user
// ("not an image", "the image data ends early", ...).
using DecodedImage = Result<QImage>;

namespace ShotDecoder {

// Long side of the previews that serve lists, thumbnails and palettes.
inline constexpr int kPreviewSide = 720;
// Long side of the full images that the open project and export draw.
inline constexpr int kFullSide = 3000;
// Images whose header claims more are refused before any decoding: a small
// crafted file could otherwise take seconds of CPU at a scaled size.
inline constexpr qint64 kMaxPixels = 50'000'000;
inline constexpr int kMaxSideLength = 16384;

// The size an image of `size` is reduced to so that its long side is at most
// `maxSide`: scaled by min(1, maxSide / long side), each side rounded to the
// nearest pixel (halves away from zero) and at least 1. Never enlarges.
QSize reducedSize(QSize size, int maxSide);

// Decodes the first frame of a PNG, JPEG, WebP, GIF, BMP or TIFF image at
// `reducedSize(its size, maxSide)`, reading the header first: data that is
// not such an image, whose lengths claim more than it holds (checked before
// any decoder reads it, see overreachingStructure), that ends early, or
// whose header claims more than kMaxPixels or a side over kMaxSideLength is
// refused without decoding.
// JPEG is decoded straight at the reduced size (DCT scaling), so a large
// photo never exists at full size in memory. EXIF orientation is applied.
// The image comes back as RGB32 when opaque, else premultiplied ARGB32, in
// sRGB: an image tagged with another colour space is converted (and then
// tagged sRGB), an untagged one keeps its values and stays untagged.
DecodedImage decode(const QByteArray &bytes, int maxSide);

// A smoothly reduced copy whose long side is at most `maxSide`; the image
// itself when it is small enough already.
QImage shrink(const QImage &image, int maxSide = kPreviewSide);

} // namespace ShotDecoder

} // namespace vellumo
