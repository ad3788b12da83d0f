#pragma once

#include "models/Color.h"
#include "models/Problem.h"

#include <QList>
#include <QString>

class QImage;

// The few colours that characterise a screenshot, from which backgrounds are
// derived and swatches shown. Pure functions: safe to run on any thread, and
// several extractions may run at once.

namespace vellumo {

// Up to five opaque colours, most characteristic first, or why there are none.
// An image that is all transparent, near-black or near-white gives no colours
// and no error.
using ExtractedPalette = Result<QList<Color>>;

namespace PaletteExtractor {

// Reduces the image to 64 x 64 (aspect ratio not kept), buckets its
// premultiplied pixels of alpha 128 or more by the top four bits of each
// channel, scores every bucket by area, saturation and mid lightness, and
// picks the best-scoring buckets that lie further than 0.22 from each other.
// The image is only read.
ExtractedPalette extractPalette(const QImage &image);

// Luma-weighted distance of the red, green and blue channels: 0 for the same
// colour, 1 for black against white. Alpha is not compared.
double distance(Color a, Color b);

} // namespace PaletteExtractor

} // namespace vellumo
