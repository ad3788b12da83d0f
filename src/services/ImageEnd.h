#pragma once

#include <QByteArray>
#include <QString>

namespace vellumo {

// Whether encoded image data stops before its format's end marker. The JPEG,
// BMP, GIF and TIFF decoders fill a cut-off file with grey or black and
// report success, so a truncated screenshot has to be caught from its bytes:
// PNG must reach its IEND chunk, JPEG its end-of-image marker, WebP the
// length its RIFF header gives, BMP the rows its header promises, GIF its
// trailer, TIFF the strips or tiles of its first directory. Other formats
// are left to their decoders (false). `format` is the name
// QImageReader::format() reports ("png", "jpeg", "webp", ...).
bool endsEarly(const QByteArray &bytes, const QByteArray &format);

// Whether a PNG chunk up to IEND has a type that is not four letters, or is
// critical (its type starts with a capital) and fails its checksum. libpng
// stops at such a chunk, and prints why on stderr before Qt can say so.
bool hasDamagedPngChunk(const QByteArray &bytes);

// Decoders allocate what a length, size or offset field of a file claims
// before they read that far (libpng the length of a text chunk, libtiff the
// values of a directory entry), and keep what compressed text inflates to, so
// a tiny file can make them take gigabytes. This is checked before any
// decoder sees the data, even for its size: every PNG chunk, JPEG segment,
// WebP chunk, BMP header and offset, and TIFF first directory and its values
// must lie within the data, and a PNG's compressed text and colour profile
// together inflate to at most kMaxInflatedPngMetadata. Gives the reason, in
// words for the user, or an empty string. A file merely cut short in its
// image data passes: endsEarly says so.
// What libjpeg holds for the coefficients of a progressive JPEG, two bytes for
// each of the image's samples, kept for the whole image whatever size it is
// decoded at; 0 for a sequential JPEG, which is decoded row by row, and for
// data without a frame header.
qint64 progressiveJpegCoefficientBytes(const QByteArray &bytes);

inline constexpr qsizetype kMaxInflatedPngMetadata = 8 * 1024 * 1024;
QString overreachingStructure(const QByteArray &bytes, const QByteArray &format);

} // namespace vellumo
