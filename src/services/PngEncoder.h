#pragma once

#include "models/Problem.h"

#include <QByteArray>
#include <QString>

class QImage;

// Our own PNG writer for exported pages: 8-bit RGB (colour type 2), never an
// alpha channel, since the app stores reject screenshots that carry one, and
// tagged sRGB (an sRGB chunk, perceptual intent) ahead of the pixels.
// Pixels that are not opaque are flattened onto black.

namespace vellumo {

enum class PngRowFilter { up, paeth };

struct PngOptions {
    PngRowFilter filter = PngRowFilter::paeth;
    int level = 6; // libdeflate level, 1 to 12
};

// The bytes of a PNG file, or why there are none.
using EncodedPng = Result<QByteArray>;

// Encodes an image of any QImage format. An empty image is refused.
EncodedPng encodePng(const QImage &image, PngOptions options = {});

// Encodes and writes to `path`, replacing any file there; the file is flushed
// to disk before it takes the name, so a failure never leaves half a file.
// Returns the reason on failure, else an empty string.
QString writePng(const QImage &image, const QString &path);

} // namespace vellumo
