/*
 * Reads pixel size, bit depth, colour model and transparency from the bytes of a PNG or JPEG
 * without decoding it. readImageHeader chooses the reader by signature, not by file name, and
 * anything else gives a default header. Trouble is put in the header's damage text, beside the
 * fields read up to then, so callers have to look at damage as well as size. The PNG reader goes
 * on to IEND, while the JPEG reader stops at the first frame header and says nothing about the
 * rest.
 */
#include "services/ImageHeader.h"

namespace vellumo {

namespace {

// Listed as single characters so that there is no terminating zero and sizeof gives the eight
// bytes of the signature.
constexpr char kPngSignature[] = {'\x89', 'P', 'N', 'G', '\r', '\n', '\x1a', '\n'};
constexpr qsizetype kChunkOverhead = 12; // length, type, CRC
constexpr qsizetype kIhdrLength = 13;

quint32 bigEndian32(const QByteArray &bytes, qsizetype at)
{
    const auto *p = reinterpret_cast<const uchar *>(bytes.constData() + at);
    return (quint32(p[0]) << 24) | (quint32(p[1]) << 16) | (quint32(p[2]) << 8) | quint32(p[3]);
}

int bigEndian16(const QByteArray &bytes, qsizetype at)
{
    const auto *p = reinterpret_cast<const uchar *>(bytes.constData() + at);
    return (int(p[0]) << 8) | int(p[1]);
}

bool startsWith(const QByteArray &bytes, const char *prefix, qsizetype length)
{
    // The size test comes first because the view on the next line would otherwise reach past the
    // data.
    return bytes.size() >= length &&
           QByteArrayView(bytes.constData(), length) == QByteArrayView(prefix, length);
}

ImageHeader readPng(const QByteArray &bytes)
{
    ImageHeader header;
    header.container = ImageHeader::Container::png;
    qsizetype at = sizeof kPngSignature;
    // IHDR must come first and hold exactly 13 bytes. With the signature this needs 8 + 12 + 13 =
    // 33 bytes, which covers the fixed offsets read below.
    if (at + kChunkOverhead + kIhdrLength > bytes.size() || bigEndian32(bytes, at) != kIhdrLength ||
        bytes.mid(at + 4, 4) != "IHDR") {
        header.damage = QStringLiteral("does not start with an IHDR chunk");
        return header;
    }
    // The fields are unsigned 32-bit values; without the cap, one above INT_MAX would become a
    // negative size.
    header.size = QSize(int(qMin<quint32>(bigEndian32(bytes, at + 8), INT_MAX)),
                        int(qMin<quint32>(bigEndian32(bytes, at + 12), INT_MAX)));
    header.bitsPerChannel = uchar(bytes[at + 16]);
    switch (uchar(bytes[at + 17])) {
    case 0:
        header.colour = ImageHeader::Colour::grey;
        break;
    case 2:
        header.colour = ImageHeader::Colour::rgb;
        break;
    case 3:
        header.colour = ImageHeader::Colour::palette;
        break;
    case 4:
        header.colour = ImageHeader::Colour::grey;
        header.hasAlpha = true;
        break;
    case 6:
        header.colour = ImageHeader::Colour::rgb;
        header.hasAlpha = true;
        break;
    default:
        header.damage = QStringLiteral("has an unknown PNG colour type %1").arg(uchar(bytes[at + 17]));
        return header;
    }

    // Walks the chunks to the end, as a decoder would, for a transparency
    // chunk and for a file cut short.
    bool sawData = false;
    // The position still points at IHDR, so the walk starts with that chunk. A tRNS chunk gives
    // transparency to colour types that have no alpha channel.
    while (at + kChunkOverhead <= bytes.size()) {
        const qint64 length = bigEndian32(bytes, at);
        if (at + kChunkOverhead + length > bytes.size())
            break;
        const QByteArray type = bytes.mid(at + 4, 4);
        if (type == "tRNS")
            header.hasAlpha = true;
        else if (type == "IDAT")
            sawData = true;
        else if (type == "IEND") {
            if (!sawData)
                header.damage = QStringLiteral("has no image data");
            return header;
        }
        at += kChunkOverhead + qsizetype(length);
    }
    // Reached when a chunk runs past the end or too few bytes are left for another; size and
    // colour read above are kept.
    header.damage = QStringLiteral("ends before its IEND chunk (the file is cut short)");
    return header;
}

// The frame header (SOF0 to SOF15, but DHT, JPG and DAC, which share the
// range) gives precision, size and components.
bool isFrameMarker(uchar marker)
{
    return marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
}

ImageHeader readJpeg(const QByteArray &bytes)
{
    ImageHeader header;
    header.container = ImageHeader::Container::jpeg;
    qsizetype at = 2;
    while (at + 4 <= bytes.size()) {
        if (uchar(bytes[at]) != 0xFF)
            break;
        const uchar marker = uchar(bytes[at + 1]);
        if (marker == 0xFF) { // fill byte
            ++at;
            continue;
        }
        if (marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7)) {
            at += 2;
            continue;
        }
        // At the end of the image or the start of a scan, the frame header should already have
        // come, so the search is over.
        if (marker == 0xD9 || marker == 0xDA)
            break;
        const int length = bigEndian16(bytes, at + 2);
        if (length < 2 || at + 2 + length > bytes.size())
            break;
        if (isFrameMarker(marker)) {
            // The length itself, precision, height, width and component count take 2 + 1 + 2 + 2 +
            // 1 = 8 bytes; a shorter segment cannot hold the fields read below.
            if (length < 8)
                break;
            header.bitsPerChannel = uchar(bytes[at + 4]);
            // The frame header stores height before width, hence the higher offset first.
            header.size = QSize(bigEndian16(bytes, at + 7), bigEndian16(bytes, at + 5));
            // The colour model follows from the number of components alone: three are reported as
            // RGB even when the file stores them as luma and chroma.
            switch (uchar(bytes[at + 9])) {
            case 1:
                header.colour = ImageHeader::Colour::grey;
                break;
            case 3:
                header.colour = ImageHeader::Colour::rgb;
                break;
            case 4:
                header.colour = ImageHeader::Colour::cmyk;
                break;
            default:
                header.colour = ImageHeader::Colour::other;
                break;
            }
            return header;
        }
        at += 2 + length;
    }
    header.damage = QStringLiteral("has no readable JPEG frame header");
    return header;
}

} // namespace

ImageHeader readImageHeader(const QByteArray &bytes)
{
    if (startsWith(bytes, kPngSignature, sizeof kPngSignature))
        return readPng(bytes);
    // The third byte is the 0xFF that begins the marker after start-of-image.
    if (startsWith(bytes, "\xFF\xD8\xFF", 3))
        return readJpeg(bytes);
    return {};
}

QString containerName(ImageHeader::Container container)
{
    switch (container) {
    case ImageHeader::Container::png:
        return QStringLiteral("PNG");
    case ImageHeader::Container::jpeg:
        return QStringLiteral("JPEG");
    case ImageHeader::Container::unknown:
        break;
    }
    return QStringLiteral("unknown");
}

// The switch has no default, so a compiler can warn about an enumerator it misses. Some names
// carry an article because they are phrases for use within a sentence.
QString colourName(ImageHeader::Colour colour)
{
    switch (colour) {
    case ImageHeader::Colour::rgb:
        return QStringLiteral("RGB");
    case ImageHeader::Colour::grey:
        return QStringLiteral("greyscale");
    case ImageHeader::Colour::palette:
        return QStringLiteral("a palette");
    case ImageHeader::Colour::cmyk:
        return QStringLiteral("CMYK");
    case ImageHeader::Colour::other:
        break;
    }
    return QStringLiteral("an unknown colour model");
}

} // namespace vellumo
