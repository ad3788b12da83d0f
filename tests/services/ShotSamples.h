#pragma once

#include <QByteArray>
#include <QImage>
#include <QSize>

// Encoded images made on the spot for the shot bank's tests.

namespace vellumo::test {

// An opaque image of `size`: red on the left half, blue on the right, with a
// gradient so that lossy formats carry real detail.
QImage sampleImage(QSize size);

// `image` encoded as `format` ("png", "jpeg", "webp", ...).
QByteArray encoded(const QImage &image, const char *format);
QByteArray encoded(QSize size, const char *format);

// A tiny PNG whose header claims `width` x `height` pixels (with a valid
// checksum) and whose data holds almost nothing; 8-bit RGB unless told.
QByteArray craftedPng(quint32 width, quint32 height, int bitDepth = 8, int colorType = 2);

// A GIF of one transparent pixel, 43 bytes, trailer included.
QByteArray tinyGif();

// An uncompressed 24-bit BMP whose headers claim `width` x `height` pixels,
// followed by `dataBytes` bytes of pixel data.
QByteArray craftedBmp(qint32 width, qint32 height, int dataBytes);

// An uncompressed 8-bit grey TIFF of one strip whose directory claims
// `width` x `height` pixels, followed by `dataBytes` bytes of that strip.
QByteArray craftedTiff(quint32 width, quint32 height, int dataBytes);

} // namespace vellumo::test
