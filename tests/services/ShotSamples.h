#pragma once

#include <QByteArray>
#include <QColorSpace>
#include <QImage>
#include <QList>
#include <QSize>

// Encoded images made on the spot for the shot bank's tests.

namespace vellumo::test {

// An opaque image of `size`: red on the left half, blue on the right, with a
// gradient so that lossy formats carry real detail.
QImage sampleImage(QSize size);

// `image` encoded as `format` ("png", "jpeg", "webp", ...).
QByteArray encoded(const QImage &image, const char *format);
QByteArray encoded(QSize size, const char *format);

// `image`, whose pixels are sRGB, converted to the values of `space` and
// tagged with it, encoded as `format` (Qt writes the profile into PNG and
// JPEG files).
QByteArray encodedIn(const QImage &image, const QColorSpace &space, const char *format);

// A tiny PNG whose header claims `width` x `height` pixels (with a valid
// checksum) and whose data holds almost nothing; 8-bit RGB unless told.
QByteArray craftedPng(quint32 width, quint32 height, int bitDepth = 8, int colorType = 2);

// A named chunk to put in a crafted PNG after its header.
struct PngChunk {
    const char *type;
    QByteArray data;
};

// `image` as an 8-bit PNG, RGBA when `alpha`, else RGB, whose rows take the
// five filter types in turn (none, sub, up, average, Paeth) and whose data
// is split over IDAT chunks of at most `idatLength` bytes; `extra` chunks
// follow the header.
QByteArray filteredPng(const QImage &image, bool alpha, const QList<PngChunk> &extra = {},
                       int idatLength = 4096);

// An 8-bit PNG of `size`, RGBA when `alpha`, else RGB, whose image data is
// `rows` as given (each row its filter byte, then its bytes), deflated;
// `extra` chunks follow the header. With `interlaced` the header says Adam7.
QByteArray pngOfRows(QSize size, bool alpha, const QByteArray &rows, const QList<PngChunk> &extra = {},
                     int idatLength = 4096, bool interlaced = false);

// Pixels that change from each to the next in every channel, with ties and
// wrap-arounds for the filters: a pseudo-random pattern from `seed`, with
// alpha from 0 to 255 when the format has it.
QImage noisyImage(QSize size, QImage::Format format, quint32 seed);

// A GIF of one transparent pixel, 43 bytes, trailer included.
QByteArray tinyGif();

// An uncompressed 24-bit BMP whose headers claim `width` x `height` pixels,
// followed by `dataBytes` bytes of pixel data.
QByteArray craftedBmp(qint32 width, qint32 height, int dataBytes);

// An uncompressed 8-bit grey TIFF of one strip whose directory claims
// `width` x `height` pixels, followed by `dataBytes` bytes of that strip.
QByteArray craftedTiff(quint32 width, quint32 height, int dataBytes);

} // namespace vellumo::test
