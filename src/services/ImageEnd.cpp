/*
 * Tells from the raw bytes whether an image file stops before its own structure says it should,
 * without decoding any pixels. endsEarly picks a walker by format name; each follows the lengths
 * and offsets stored in the file and checks them against the real size before reading further.
 * Where a header is merely odd, several walkers answer false and leave the verdict to the decoder.
 * hasDamagedPngChunk is a separate PNG test for content that is present but corrupt.
 */
#include "services/ImageEnd.h"

#include <QList>

#include <algorithm>

#include <libdeflate.h>

namespace vellumo {

namespace {

quint32 bigEndian32(const uchar *p)
{
    // Each byte is widened before the shift; as a plain int, a first byte of 0x80 or more would be
    // shifted into the sign bit. The bytes 00 00 01 02 give 258.
    return (quint32(p[0]) << 24) | (quint32(p[1]) << 16) | (quint32(p[2]) << 8) | quint32(p[3]);
}

quint32 littleEndian32(const uchar *p)
{
    return quint32(p[0]) | (quint32(p[1]) << 8) | (quint32(p[2]) << 16) | (quint32(p[3]) << 24);
}

quint32 littleEndian16(const uchar *p)
{
    return quint32(p[0]) | (quint32(p[1]) << 8);
}

// The CRC-32 of PNG chunks (ISO 3309).
quint32 crc32(const uchar *data, qsizetype length)
{
    return libdeflate_crc32(0, data, size_t(length));
}

bool isAsciiLetter(uchar c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

// Signature, then chunks of length, type, data and CRC up to IEND.
bool pngEndsEarly(const QByteArray &bytes)
{
    constexpr qsizetype kSignatureLength = 8;
    // Four bytes each for length, type and CRC; the stored length counts the data alone. A 13-byte
    // first chunk at offset 8 therefore puts the next one at 8 + 12 + 13 = 33.
    constexpr qsizetype kChunkOverhead = 12;
    const auto *data = reinterpret_cast<const uchar *>(bytes.constData());
    const qsizetype size = bytes.size();
    qsizetype at = kSignatureLength;
    while (at + kChunkOverhead <= size) {
        const qsizetype length = bigEndian32(data + at);
        const bool isEnd = bytes.mid(at + 4, 4) == "IEND";
        // The loop condition keeps the right side at zero or more. This comes before the IEND
        // test, so an IEND chunk counts only when it is there in full.
        if (length > size - at - kChunkOverhead)
            return true;
        if (isEnd)
            return false;
        at += kChunkOverhead + length;
    }
    return true;
}

bool isStandaloneJpegMarker(uchar marker)
{
    // These markers stand alone with no length field after them, so reading one would take image
    // data for a size.
    return marker == 0x01 || (marker >= 0xD0 && marker <= 0xD8);
}

// Marker segments from the start-of-image marker; after each start-of-scan
// the entropy-coded data runs to the next marker that is neither a stuffed
// 0xFF00 nor a restart marker. Stray bytes between segments are skipped, as
// the decoder skips them.
bool jpegEndsEarly(const QByteArray &bytes)
{
    constexpr uchar kEndOfImage = 0xD9;
    constexpr uchar kStartOfScan = 0xDA;
    const auto *data = reinterpret_cast<const uchar *>(bytes.constData());
    const qsizetype size = bytes.size();
    // Starts behind the two bytes of the start-of-image marker.
    qsizetype at = 2;
    while (at + 1 < size) {
        if (data[at] != 0xFF) {
            ++at;
            continue;
        }
        const uchar marker = data[at + 1];
        if (marker == 0xFF) {
            // 0xFF may be repeated as fill before a marker, so only one byte is skipped and the
            // next 0xFF is tried as the marker's start.
            ++at;
            continue;
        }
        if (marker == kEndOfImage)
            return false;
        if (isStandaloneJpegMarker(marker)) {
            at += 2;
            continue;
        }
        if (at + 3 >= size)
            return true;
        // The big-endian length counts its own two bytes but not the marker: FF E0 00 10 at offset
        // 2 leads to 2 + 2 + 16 = 20. A length past the end stops both loops, and the file counts
        // as cut short.
        at += 2 + ((qsizetype(data[at + 2]) << 8) | data[at + 3]);
        if (marker != kStartOfScan)
            continue;
        while (at + 1 < size) {
            const uchar next = data[at + 1];
            // The break leaves `at` on the 0xFF, so the outer loop reads the marker itself. A file
            // with several scans passes through here once for each.
            if (data[at] == 0xFF && next != 0x00 && next != 0xFF && !(next >= 0xD0 && next <= 0xD7))
                break;
            ++at;
        }
    }
    return true;
}

bool webpEndsEarly(const QByteArray &bytes)
{
    constexpr qsizetype kRiffHeaderLength = 8;
    if (bytes.size() < kRiffHeaderLength)
        return true;
    const auto *data = reinterpret_cast<const uchar *>(bytes.constData());
    // The RIFF size counts what follows the first 8 bytes: a field of 100 needs a file of at least
    // 108. Extra bytes at the end are accepted.
    return qsizetype(littleEndian32(data + 4)) > bytes.size() - kRiffHeaderLength;
}

// The pixel rows that the headers promise: uncompressed rows are padded to
// four bytes; compressed data has the length its header gives, when it does.
bool bmpEndsEarly(const QByteArray &bytes)
{
    constexpr qsizetype kFileHeaderLength = 14;
    constexpr qsizetype kCoreHeaderLength = 12;
    constexpr qsizetype kInfoFieldsEnd = kFileHeaderLength + 24;
    constexpr quint32 kRgb = 0;
    constexpr quint32 kBitFields = 3;
    constexpr quint32 kAlphaBitFields = 6;
    const auto *data = reinterpret_cast<const uchar *>(bytes.constData());
    const qsizetype size = bytes.size();
    if (size < kFileHeaderLength + 4)
        return true;
    const qint64 dataOffset = littleEndian32(data + 10);
    const bool core = littleEndian32(data + kFileHeaderLength) == kCoreHeaderLength;
    // Makes sure the fields read below are present: up to byte 26 for the core header, up to byte
    // 38 for the longer one.
    if (size < (core ? kFileHeaderLength + kCoreHeaderLength : kInfoFieldsEnd))
        return true;

    qint64 width = 0;
    qint64 height = 0;
    qint64 bitCount = 0;
    quint32 compression = kRgb;
    qint64 imageSize = 0;
    if (core) {
        width = littleEndian16(data + 18);
        height = littleEndian16(data + 20);
        bitCount = littleEndian16(data + 24);
    } else {
        width = qint32(littleEndian32(data + 18));
        height = qint32(littleEndian32(data + 22)); // negative: rows from the top
        bitCount = littleEndian16(data + 28);
        compression = littleEndian32(data + 30);
        imageSize = littleEndian32(data + 34);
    }
    // Headers beyond these bounds are the decoder's to refuse.
    if (width <= 0 || width > 1 << 24 || bitCount <= 0 || bitCount > 64 || qAbs(height) > 1 << 24)
        return false;
    if (compression == kRgb || compression == kBitFields || compression == kAlphaBitFields) {
        // Rounds the row's bits up to whole 32-bit words: 3 pixels of 24 bits are 72 bits, (72 +
        // 31) / 32 = 3 words, so 12 bytes.
        const qint64 rowLength = (width * bitCount + 31) / 32 * 4;
        return dataOffset + rowLength * qAbs(height) > size;
    }
    // A compressed image whose header gives size 0 cannot be judged here and passes.
    return imageSize > 0 && dataOffset + imageSize > size;
}

// Blocks from the logical screen descriptor up to the trailer: extensions
// and images, each image's data in sub-blocks ended by an empty one.
bool gifEndsEarly(const QByteArray &bytes)
{
    constexpr qsizetype kScreenDescriptorEnd = 13;
    constexpr qsizetype kImageDescriptorLength = 9;
    constexpr uchar kExtension = 0x21;
    constexpr uchar kImage = 0x2C;
    constexpr uchar kTrailer = 0x3B;
    const auto *data = reinterpret_cast<const uchar *>(bytes.constData());
    const qsizetype size = bytes.size();
    if (size < kScreenDescriptorEnd)
        return true;
    auto colorTableLength = [](uchar flags) {
        // The top bit says a table follows and the low three bits give its size: flags 0xF7 mean 2
        // << 7 = 256 colours of 3 bytes, 768 in all.
        return (flags & 0x80) ? 3 * (qsizetype(2) << (flags & 7)) : 0;
    };
    qsizetype at = kScreenDescriptorEnd + colorTableLength(data[10]);
    auto skipSubBlocks = [&] {
        while (at < size) {
            const uchar length = data[at++];
            if (length == 0)
                return true;
            // This may step past the end of the file; the loop test then fails and the data counts
            // as cut short.
            at += length;
        }
        return false;
    };
    while (at < size) {
        const uchar block = data[at++];
        if (block == kTrailer)
            return false;
        if (block == kExtension) {
            ++at; // the label
        } else if (block == kImage) {
            if (at + kImageDescriptorLength > size)
                return true;
            // The last descriptor byte holds the flags of the image's own colour table, which lies
            // between the descriptor and the pixel data.
            at += kImageDescriptorLength + colorTableLength(data[at + kImageDescriptorLength - 1]);
            ++at; // the LZW code size
        } else {
            return false; // not a block: the decoder says what is wrong
        }
        if (!skipSubBlocks())
            return true;
    }
    return true;
}

// The first directory and the strips or tiles it points to must lie within
// the file. BigTIFF is left to its decoder.
bool tiffEndsEarly(const QByteArray &bytes)
{
    constexpr quint32 kClassicVersion = 42;
    constexpr qsizetype kEntryLength = 12;
    constexpr quint32 kShort = 3;
    constexpr quint32 kLong = 4;
    constexpr quint32 kStripOffsets = 273;
    constexpr quint32 kStripByteCounts = 279;
    constexpr quint32 kTileOffsets = 324;
    constexpr quint32 kTileByteCounts = 325;
    const auto *data = reinterpret_cast<const uchar *>(bytes.constData());
    const qsizetype size = bytes.size();
    if (size < 8)
        return true;
    const bool little = data[0] == 'I';
    auto u16 = [&](qint64 at) {
        return little ? littleEndian16(data + at) : (quint32(data[at]) << 8) | quint32(data[at + 1]);
    };
    auto u32 = [&](qint64 at) { return little ? littleEndian32(data + at) : bigEndian32(data + at); };
    if (u16(2) != kClassicVersion)
        return false;

    const qint64 directory = u32(4);
    if (directory + 2 > size)
        return true;
    const qint64 entries = u16(directory);
    // Besides the 12-byte entries the directory has a 2-byte count before them and a 4-byte link
    // after them: 10 entries at offset 8 need 8 + 2 + 120 + 4 = 134 bytes.
    if (directory + 2 + entries * kEntryLength + 4 > size)
        return true;
    QList<qint64> offsets;
    QList<qint64> lengths;
    for (qint64 i = 0; i < entries; ++i) {
        const qint64 entry = directory + 2 + i * kEntryLength;
        const quint32 tag = u16(entry);
        const bool isOffsets = tag == kStripOffsets || tag == kTileOffsets;
        if (!isOffsets && tag != kStripByteCounts && tag != kTileByteCounts)
            continue;
        const quint32 type = u16(entry + 2);
        if (type != kShort && type != kLong)
            return false;
        const qint64 count = u32(entry + 4);
        const qint64 valueLength = type == kShort ? 2 : 4;
        // Values of up to four bytes sit in the entry itself: two shorts do, while three take 6
        // bytes and the field holds their offset instead.
        const qint64 values = count * valueLength <= 4 ? entry + 8 : qint64(u32(entry + 8));
        // Has to precede the loop, as it keeps each read inside the file and limits `count` to
        // what the file can hold.
        if (values + count * valueLength > size)
            return true;
        QList<qint64> &list = isOffsets ? offsets : lengths;
        for (qint64 j = 0; j < count; ++j) {
            const qint64 at = values + j * valueLength;
            list.append(type == kShort ? u16(at) : u32(at));
        }
    }
    // Offsets and lengths are paired by position, so lists of different size cannot be checked.
    if (offsets.size() != lengths.size())
        return false;
    for (qsizetype i = 0; i < offsets.size(); ++i) {
        if (offsets.at(i) + lengths.at(i) > size)
            return true;
    }
    return false;
}

} // namespace

bool hasDamagedPngChunk(const QByteArray &bytes)
{
    constexpr qsizetype kSignatureLength = 8;
    constexpr qsizetype kChunkOverhead = 12;
    const auto *data = reinterpret_cast<const uchar *>(bytes.constData());
    const qsizetype size = bytes.size();
    for (qsizetype at = kSignatureLength; at + kChunkOverhead <= size;) {
        const qsizetype length = bigEndian32(data + at);
        if (length > size - at - kChunkOverhead)
            return false; // cut short: endsEarly says so
        const uchar *type = data + at + 4;
        // Checked before the upper-case test below, which tells critical from optional chunks only
        // if the byte is a letter.
        if (!std::all_of(type, type + 4, isAsciiLetter))
            return true;
        const bool critical = type[0] <= 'Z';
        // The CRC covers type and data but not the length field, hence 4 + length. A wrong CRC in
        // an optional chunk, such as tEXt, is let through, as the image can be decoded without it.
        if (critical && crc32(type, 4 + length) != bigEndian32(type + 4 + length))
            return true;
        if (bytes.mid(at + 4, 4) == "IEND")
            return false;
        at += kChunkOverhead + length;
    }
    return false;
}

// Names are compared exactly and in lower case; any other name, "jpg" included, gives false, which
// here means not checked.
bool endsEarly(const QByteArray &bytes, const QByteArray &format)
{
    if (format == "png")
        return pngEndsEarly(bytes);
    if (format == "jpeg")
        return jpegEndsEarly(bytes);
    if (format == "webp")
        return webpEndsEarly(bytes);
    if (format == "bmp")
        return bmpEndsEarly(bytes);
    if (format == "gif")
        return gifEndsEarly(bytes);
    if (format == "tiff")
        return tiffEndsEarly(bytes);
    return false;
}

} // namespace vellumo
