#pragma once

#include <QtGlobal>

// Row kernels of the PNG writer, compiled at -O3 so that GCC vectorises them.
// A row holds 3 bytes (R, G, B) per pixel; `previous` is the unfiltered row
// above, all zeros for the first row.

namespace vellumo::PngFilter {

// Packs 0xAARRGGBB pixels into R, G, B bytes; alpha is dropped.
void packRgb(const quint32 *pixels, int width, uchar *rgb);

// PNG filter type 2: each byte minus the byte above.
void filterUp(const uchar *row, const uchar *previous, qsizetype bytes, uchar *out);

// PNG filter type 4: each byte minus the Paeth predictor of its left, upper
// and upper-left neighbours (3 bytes to the left is the same channel).
void filterPaeth(const uchar *row, const uchar *previous, qsizetype bytes, uchar *out);

} // namespace vellumo::PngFilter
