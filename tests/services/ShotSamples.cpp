/*
 * Builds image files in memory for the tests, some through Qt's writers and some byte by byte
 * where Qt would not write what a test needs, such as headers that claim far more pixels than the
 * data holds. The PNG builders share one path: rows are deflated, cut into chunks, and each chunk
 * gets its length and checksum. filteredPng only filters the rows and leaves the container to
 * pngOfRows. The BMP and TIFF builders lay out their headers with littleEndian.
 */
#include "ShotSamples.h"

#include <QBuffer>
#include <QImageWriter>
#include <QLinearGradient>
#include <QPainter>

namespace vellumo::test {

namespace {

// The CRC-32 that PNG chunks carry, worked out bit by bit without a table.
quint32 crc32(const QByteArray &bytes)
{
    quint32 crc = 0xFFFFFFFFu;
    for (const char byte : bytes) {
        // char may be signed: without the cast 0x89 would widen to 0xFFFFFF89 and disturb the
        // upper bits.
        crc ^= quint8(byte);
        // 0u - (crc & 1u) is all ones when the low bit is set and zero otherwise, so the
        // polynomial is mixed in only for a set bit, without a branch.
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

// Writes the lowest `length` bytes of `value`, so 40 in two bytes is 28 00 in hex. `length` must
// not exceed 4, since shifting 32 bits or more is undefined.
QByteArray littleEndian(quint32 value, int length)
{
    QByteArray bytes(length, '\0');
    for (int i = 0; i < length; ++i)
        bytes[i] = char((value >> (8 * i)) & 0xFF);
    return bytes;
}

QByteArray bigEndian(quint32 value)
{
    QByteArray bytes(4, '\0');
    for (int i = 0; i < 4; ++i)
        bytes[i] = char((value >> (24 - 8 * i)) & 0xFF);
    return bytes;
}

// The length counts the data alone, while the checksum covers the type and the data; a decoder
// that checks either would refuse the chunk if they were mixed up.
QByteArray chunk(const char *type, const QByteArray &data)
{
    const QByteArray typed = QByteArray(type) + data;
    return bigEndian(quint32(data.size())) + typed + bigEndian(crc32(typed));
}

} // namespace

QImage sampleImage(QSize size)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(QColor(0xE0, 0x20, 0x20));
    QPainter painter(&image);
    // The right part takes the odd column: a width of 5 gives 2 red and 3 blue.
    painter.fillRect(QRect(size.width() / 2, 0, size.width() - size.width() / 2, size.height()),
                     QColor(0x20, 0x40, 0xE0));
    QLinearGradient band(0, 0, 0, size.height());
    band.setColorAt(0, QColor(255, 255, 255, 60));
    band.setColorAt(1, QColor(0, 0, 0, 60));
    painter.fillRect(image.rect(), band);
    return image;
}

// Quality 90 matters to lossy formats. A format Qt has no writer for gives an empty array.
QByteArray encoded(const QImage &image, const char *format)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, format);
    writer.setQuality(90);
    writer.write(image);
    return buffer.data();
}

QByteArray encoded(QSize size, const char *format)
{
    return encoded(sampleImage(size), format);
}

QByteArray encodedIn(const QImage &image, const QColorSpace &space, const char *format)
{
    QImage tagged = image;
    // This only labels the pixels as sRGB and leaves their values alone; the conversion below
    // needs a known starting space and then changes both values and label.
    tagged.setColorSpace(QColorSpace::SRgb);
    tagged.convertToColorSpace(space);
    return encoded(tagged, format);
}

QByteArray craftedPng(quint32 width, quint32 height, int bitDepth, int colorType)
{
    QByteArray header = bigEndian(width) + bigEndian(height);
    header.append(char(bitDepth));
    header.append(char(colorType));
    header.append(QByteArray(3, '\0'));
    // 64 bytes are a single row of 21 RGB pixels (1 filter byte and 63 colour bytes), whatever
    // size the header claims.
    const QByteArray pixels = qCompress(QByteArray(64, '\0')).mid(4); // zlib stream without Qt's length
    return QByteArray("\x89PNG\r\n\x1a\n", 8) + chunk("IHDR", header) + chunk("IDAT", pixels) +
           chunk("IEND", QByteArray());
}

// `format` must have 32 bits a pixel, since each line is written as quint32 values. The same seed
// gives the same image.
QImage noisyImage(QSize size, QImage::Format format, quint32 seed)
{
    QImage image(size, format);
    quint32 state = seed * 2654435761u + 1u;
    for (int y = 0; y < size.height(); ++y) {
        auto *line = reinterpret_cast<quint32 *>(image.scanLine(y));
        for (int x = 0; x < size.width(); ++x) {
            state = state * 1664525u + 1013904223u;
            // Every fourth pixel repeats its left neighbour, so predictors tie.
            line[x] = (x % 4 == 3) ? line[x - 1] : state;
            // RGB32 expects its unused top byte to be 0xFF, which the random bits would not give.
            if (format == QImage::Format_RGB32)
                line[x] |= 0xFF000000u;
        }
    }
    return image;
}

QByteArray filteredPng(const QImage &image, bool alpha, const QList<PngChunk> &extra, int idatLength)
{
    const int channels = alpha ? 4 : 3;
    // These formats fix the byte order as R, G, B and then A, the order PNG stores, whatever the
    // source format was.
    const QImage source = image.convertToFormat(alpha ? QImage::Format_RGBA8888 : QImage::Format_RGB888);
    const int length = source.width() * channels;
    QByteArray raw;
    QByteArray prior(length, '\0');
    for (int y = 0; y < source.height(); ++y) {
        const auto *row = reinterpret_cast<const uchar *>(source.constScanLine(y));
        const auto *up = reinterpret_cast<const uchar *>(prior.constData());
        // An image needs five rows or more to go through all the filters.
        const int filter = y % 5;
        raw.append(char(filter));
        for (int i = 0; i < length; ++i) {
            // a is the byte one pixel to the left, b the one above and c the one above a; outside
            // the image they count as 0. They are taken from the unfiltered rows, as a decoder
            // will have them.
            const int a = i >= channels ? row[i - channels] : 0;
            const int b = up[i];
            const int c = i >= channels ? up[i - channels] : 0;
            const int pa = qAbs(b - c);
            const int pb = qAbs(a - c);
            const int pc = qAbs(a + b - 2 * c);
            // The last entry is Paeth, where ties go to a, then b. With a = 10, b = 20, c = 12 the
            // distances are 8, 2 and 6, so b is predicted, and a byte of 22 is stored as 2.
            const int predicted[] = {0, a, b, (a + b) / 2, pa <= pb && pa <= pc ? a : pb <= pc ? b : c};
            // The cast keeps the difference modulo 256: 3 less 5 is stored as 254.
            raw.append(char(row[i] - predicted[filter]));
        }
        prior = QByteArray(reinterpret_cast<const char *>(row), length);
    }
    return pngOfRows(source.size(), alpha, raw, extra, idatLength);
}

// `rows` is compressed as it comes, so for an interlaced image the caller must already have put it
// in pass order.
QByteArray pngOfRows(QSize size, bool alpha, const QByteArray &rows, const QList<PngChunk> &extra,
                     int idatLength, bool interlaced)
{
    QByteArray header = bigEndian(quint32(size.width())) + bigEndian(quint32(size.height()));
    header.append(char(8));
    header.append(char(alpha ? 6 : 2));
    header.append(QByteArray(2, '\0'));
    header.append(char(interlaced ? 1 : 0));
    QByteArray png = QByteArray("\x89PNG\r\n\x1a\n", 8) + chunk("IHDR", header);
    for (const PngChunk &added : extra)
        png += chunk(added.type, added.data);
    const QByteArray compressed = qCompress(rows).mid(4); // zlib stream without Qt's length
    // `idatLength` must be above 0, or the loop would not end. 10000 bytes cut by 4096 give chunks
    // of 4096, 4096 and 1808.
    for (qsizetype at = 0; at < compressed.size(); at += idatLength)
        png += chunk("IDAT", compressed.mid(at, idatLength));
    return png + chunk("IEND", QByteArray());
}

QByteArray tinyGif()
{
    static const unsigned char kGif[] = {0x47, 0x49, 0x46, 0x38, 0x39, 0x61, 0x01, 0x00, 0x01, 0x00, 0x80,
                                         0x00, 0x00, 0xFF, 0xFF, 0xFF, 0x00, 0x00, 0x00, 0x21, 0xF9, 0x04,
                                         0x01, 0x00, 0x00, 0x00, 0x00, 0x2C, 0x00, 0x00, 0x00, 0x00, 0x01,
                                         0x00, 0x01, 0x00, 0x00, 0x02, 0x02, 0x44, 0x01, 0x00, 0x3B};
    return QByteArray(reinterpret_cast<const char *>(kGif), sizeof kGif);
}

QByteArray craftedBmp(qint32 width, qint32 height, int dataBytes)
{
    constexpr quint32 kHeadersLength = 14 + 40;
    // Rows are padded to a multiple of 4 bytes: 3 pixels take 9 bytes, and (72 + 31) / 32 * 4
    // gives 12.
    const quint32 rowLength = (quint32(width) * 24 + 31) / 32 * 4;
    const QByteArray info = littleEndian(40, 4) + littleEndian(quint32(width), 4) +
                            littleEndian(quint32(height), 4) + littleEndian(1, 2) + littleEndian(24, 2) +
                            QByteArray(24, '\0');
    // The file size follows from the claimed dimensions, not from `dataBytes`. A negative height
    // keeps its sign in the header, so qAbs is needed here.
    return QByteArray("BM") + littleEndian(kHeadersLength + rowLength * quint32(qAbs(height)), 4) +
           littleEndian(0, 4) + littleEndian(kHeadersLength, 4) + info + QByteArray(dataBytes, '\x40');
}

QByteArray craftedTiff(quint32 width, quint32 height, int dataBytes)
{
    struct Entry {
        quint32 tag;
        quint32 type; // 3 SHORT, 4 LONG
        quint32 value;
    };
    constexpr quint32 kDirectoryAt = 8;
    constexpr quint32 kEntries = 9;
    // The strip starts right after the directory: 8 + 2 + 9 * 12 + 4 = 122. TIFF wants the entries
    // in ascending tag order.
    constexpr quint32 kDataAt = kDirectoryAt + 2 + kEntries * 12 + 4;
    const Entry entries[kEntries] = {
        {256, 4, width}, {257, 4, height}, {258, 3, 8},
        {259, 3, 1},     {262, 3, 1},      {273, 4, kDataAt},
        {277, 3, 1},     {278, 4, height}, {279, 4, width * height},
    };
    QByteArray tiff =
        QByteArray("II") + littleEndian(42, 2) + littleEndian(kDirectoryAt, 4) + littleEndian(kEntries, 2);
    for (const Entry &entry : entries) {
        tiff += littleEndian(entry.tag, 2) + littleEndian(entry.type, 2) + littleEndian(1, 4) +
                littleEndian(entry.value, entry.type == 3 ? 2 : 4);
        // The value field is 4 bytes wide; a SHORT fills the first two and the rest is padding,
        // which keeps each entry at 12 bytes.
        if (entry.type == 3)
            tiff += littleEndian(0, 2);
    }
    return tiff + littleEndian(0, 4) + QByteArray(dataBytes, '\x40');
}

} // namespace vellumo::test
