/*
 * Walks the byte structure of an encoded image, without decoding pixels, to find out whether the
 * data stops early, whether a length or offset field reaches past the data, and whether a PNG
 * chunk is damaged. The public functions pick a walker by format name; the walkers share a few
 * byte readers and marker tests and keep no state between calls. They skip the signature without
 * testing it, so the format passed in has to be the one detected from the same bytes. Data cut off
 * inside PNG or JPEG image data, or before the RIFF length of a WebP, passes the overreach check,
 * because endsEarly reports it.
 */
#include "services/ImageEnd.h"

#include <QList>

#include <algorithm>
#include <iterator>
#include <memory>
#include <new>

#include <libdeflate.h>

namespace vellumo {

namespace {

quint32 bigEndian32(const uchar *p)
{
    // Each byte is widened to quint32 first: a uchar would be promoted to signed int, where a top
    // byte of 0x80 or more shifted by 24 does not fit. The caller must have made sure that four
    // bytes are there.
    return (quint32(p[0]) << 24) | (quint32(p[1]) << 16) | (quint32(p[2]) << 8) | quint32(p[3]);
}

quint32 littleEndian32(const uchar *p)
{
    return quint32(p[0]) | (quint32(p[1]) << 8) | (quint32(p[2]) << 16) | (quint32(p[3]) << 24);
}

// Returns 32 bits for a two-byte value so that both arms of the TIFF readers' byte-order choice
// have the same type.
quint32 littleEndian16(const uchar *p)
{
    return quint32(p[0]) | (quint32(p[1]) << 8);
}

// The CRC-32 of PNG chunks (ISO 3309).
quint32 crc32(const uchar *data, qsizetype length)
{
    // Zero is the value libdeflate takes to begin a new checksum.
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
    // Length, type and CRC, four bytes each, around the chunk's data.
    constexpr qsizetype kChunkOverhead = 12;
    const auto *data = reinterpret_cast<const uchar *>(bytes.constData());
    const qsizetype size = bytes.size();
    qsizetype at = kSignatureLength;
    while (at + kChunkOverhead <= size) {
        const qsizetype length = bigEndian32(data + at);
        const bool isEnd = bytes.mid(at + 4, 4) == "IEND";
        // The length is compared with what is left rather than added to the position, and the loop
        // condition keeps the right side from going negative. In 40 bytes with the chunk at 8, up
        // to 20 bytes of data fit. This comes before the IEND test, so an IEND chunk that is
        // itself cut off counts as an early end.
        if (length > size - at - kChunkOverhead)
            return true;
        if (isEnd)
            return false;
        at += kChunkOverhead + length;
    }
    // Reached when fewer than 12 bytes are left and no IEND was seen; empty data ends here too.
    return true;
}

// These markers have no length field, so the walkers step over two bytes and must not read the
// next two as a length. End-of-image, 0xD9, is left out.
bool isStandaloneJpegMarker(uchar marker)
{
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
    qsizetype at = 2;
    while (at + 1 < size) {
        if (data[at] != 0xFF) {
            ++at;
            continue;
        }
        const uchar marker = data[at + 1];
        // A marker may be preceded by several 0xFF fill bytes; moving one byte at a time pairs the
        // last 0xFF with the marker code.
        if (marker == 0xFF) {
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
        // The length counts its own two bytes but not the marker. A segment at 2 with length 16
        // therefore leads to 2 + 2 + 16 = 20. A length past the end stops the outer loop, and the
        // file counts as cut short.
        at += 2 + ((qsizetype(data[at + 2]) << 8) | data[at + 3]);
        if (marker != kStartOfScan)
            continue;
        // Stops on the 0xFF of the next real marker and leaves it to the outer loop, so the
        // several scans of a progressive file, and the tables between them, are walked in the same
        // way.
        while (at + 1 < size) {
            const uchar next = data[at + 1];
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
    // The RIFF length counts what follows the first eight bytes. With a length of 100, 108 bytes
    // are complete and 107 end early; extra bytes after the end are accepted.
    return qsizetype(littleEndian32(data + 4)) > bytes.size() - kRiffHeaderLength;
}

// The pixel rows that the headers promise: uncompressed rows are padded to
// four bytes; compressed data has the length its header gives, when it does.
bool bmpEndsEarly(const QByteArray &bytes)
{
    constexpr qsizetype kFileHeaderLength = 14;
    constexpr qsizetype kCoreHeaderLength = 12;
    // The last info field read below is the image size at offset 34, which ends at 38.
    constexpr qsizetype kInfoFieldsEnd = kFileHeaderLength + 24;
    constexpr quint32 kRgb = 0;
    constexpr quint32 kBitFields = 3;
    constexpr quint32 kAlphaBitFields = 6;
    const auto *data = reinterpret_cast<const uchar *>(bytes.constData());
    const qsizetype size = bytes.size();
    if (size < kFileHeaderLength + 4)
        return true;
    const qint64 dataOffset = littleEndian32(data + 10);
    // A header of 12 bytes is the core form, with unsigned 16-bit width and height. Every other
    // length is read with the info header's layout.
    const bool core = littleEndian32(data + kFileHeaderLength) == kCoreHeaderLength;
    if (size < (core ? kFileHeaderLength + kCoreHeaderLength : kInfoFieldsEnd))
        return true;

    // These are 64 bits wide so that the sums below cannot overflow: within the bounds checked
    // further down, a row takes at most 2^27 bytes and the rows together 2^51.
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
        // Rounds a row's bits up to whole 32-bit words. Three pixels of 24 bits are 72 bits, (72 +
        // 31) / 32 = 3 words, so 12 bytes and not 9.
        const qint64 rowLength = (width * bitCount + 31) / 32 * 4;
        return dataOffset + rowLength * qAbs(height) > size;
    }
    // In the other compressions the row length says nothing about the stored size. An image size
    // of zero means that the header gives none, and the file passes.
    return imageSize > 0 && dataOffset + imageSize > size;
}

// Blocks from the logical screen descriptor up to the trailer: extensions
// and images, each image's data in sub-blocks ended by an empty one.
bool gifEndsEarly(const QByteArray &bytes)
{
    // Six bytes of signature and version, then seven of screen descriptor.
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
        // The top bit says that a table follows, and the low three bits give its size as a power
        // of two, with three bytes an entry: 0x80 gives 2 entries or 6 bytes, 0x87 gives 256
        // entries or 768 bytes.
        return (flags & 0x80) ? 3 * (qsizetype(2) << (flags & 7)) : 0;
    };
    qsizetype at = kScreenDescriptorEnd + colorTableLength(data[10]);
    // Leaves the position just behind the empty sub-block and returns true, or returns false when
    // the data runs out first. A sub-block longer than the rest moves the position past the end,
    // which stops the loop.
    auto skipSubBlocks = [&] {
        while (at < size) {
            const uchar length = data[at++];
            if (length == 0)
                return true;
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
            // The flags for the image's own colour table are the last of the descriptor's nine
            // bytes. They are read while the position still points at the descriptor's start.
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
    // The byte-order mark is "II" for little-endian and "MM" for big-endian, so the first byte is
    // enough to tell them apart.
    const bool little = data[0] == 'I';
    auto u16 = [&](qint64 at) {
        return little ? littleEndian16(data + at) : (quint32(data[at]) << 8) | quint32(data[at + 1]);
    };
    auto u32 = [&](qint64 at) { return little ? littleEndian32(data + at) : bigEndian32(data + at); };
    if (u16(2) != kClassicVersion)
        return false;

    // Offsets and counts are unsigned 32-bit values held in 64 bits, so the sums below do not
    // wrap.
    const qint64 directory = u32(4);
    if (directory + 2 > size)
        return true;
    const qint64 entries = u16(directory);
    // The last four bytes are the offset of the next directory, which follows the entries. A
    // directory at 8 with 10 entries needs 8 + 2 + 120 + 4 = 134 bytes.
    if (directory + 2 + entries * kEntryLength + 4 > size)
        return true;
    // Offsets and byte counts come from separate entries, so both are collected first and paired
    // by index after the loop.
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
        // Values of up to four bytes in total are stored in the entry itself; longer ones lie at
        // the offset stored there. Two shorts are inline, three shorts are elsewhere.
        const qint64 values = count * valueLength <= 4 ? entry + 8 : qint64(u32(entry + 8));
        if (values + count * valueLength > size)
            return true;
        QList<qint64> &list = isOffsets ? offsets : lengths;
        // The range check above has to come first: it keeps the reads within the data and limits
        // how far a claimed count can make the list grow.
        for (qint64 j = 0; j < count; ++j) {
            const qint64 at = values + j * valueLength;
            list.append(type == kShort ? u16(at) : u32(at));
        }
    }
    // Without a byte count for each offset there is nothing to pair, so the file is left to the
    // decoder.
    if (offsets.size() != lengths.size())
        return false;
    for (qsizetype i = 0; i < offsets.size(); ++i) {
        if (offsets.at(i) + lengths.at(i) > size)
            return true;
    }
    return false;
}

QString claimsMoreThanTheFile(const char *what)
{
    return QStringLiteral("a damaged image: %1 claims more bytes than the file holds")
        .arg(QLatin1String(what));
}

bool isPngChunk(const uchar *type, const char *name)
{
    // Compares exactly four bytes, because a chunk type in the file has no terminating zero.
    return std::equal(type, type + 4, name);
}

// Where the zlib stream of a zTXt, iCCP or compressed iTXt chunk starts in
// the chunk's data, or -1 when the chunk holds none.
qsizetype compressedStart(const uchar *type, const uchar *body, qsizetype length)
{
    const uchar *end = body + length;
    const uchar *keywordEnd = std::find(body, end, uchar(0));
    if (keywordEnd == end)
        return -1;
    // The stream starts after the zero and the method byte: with a five-letter keyword it starts
    // at 7. At least two bytes must follow the keyword for both to be present.
    if (isPngChunk(type, "zTXt") || isPngChunk(type, "iCCP")) // keyword, 0, method, stream
        return end - keywordEnd >= 2 ? keywordEnd + 2 - body : -1;
    // keyword, 0, compressed, method, language, 0, translated keyword, 0, text
    if (!isPngChunk(type, "iTXt") || end - keywordEnd < 3 || keywordEnd[1] != 1)
        return -1;
    // Skips the zero, the compression flag and the method. The length test above ensures that this
    // start is not past the end.
    const uchar *languageEnd = std::find(keywordEnd + 3, end, uchar(0));
    const uchar *keywordsEnd = languageEnd == end ? end : std::find(languageEnd + 1, end, uchar(0));
    return keywordsEnd == end ? -1 : keywordsEnd + 1 - body;
}

// What a zlib stream inflates to, up to `limit`; limit + 1 when it would give
// more. A damaged stream counts nothing: libpng drops such a chunk.
qsizetype inflatedLength(const uchar *stream, qsizetype length, qsizetype limit)
{
    // Deflate cannot expand one byte to more than 1032 bytes.
    constexpr qint64 kMaxRatio = 1032;
    // The buffer is no larger than the stream could need: 100 bytes get at most 104224, not the
    // whole limit. As deflate cannot exceed the ratio, running out of room means that the limit
    // was passed.
    const qsizetype room = qsizetype(std::min<qint64>(limit, qint64(length) * kMaxRatio + 1024));
    // The extra byte keeps the array from being empty when the limit is zero. A failed allocation
    // gives null instead of throwing and is then treated as over the limit.
    const std::unique_ptr<uchar[]> out(new (std::nothrow) uchar[size_t(room) + 1]);
    libdeflate_decompressor *decompressor = libdeflate_alloc_decompressor();
    if (!out || !decompressor) {
        libdeflate_free_decompressor(decompressor);
        return limit + 1;
    }
    size_t inflated = 0;
    const libdeflate_result result =
        libdeflate_zlib_decompress(decompressor, stream, size_t(length), out.get(), size_t(room), &inflated);
    libdeflate_free_decompressor(decompressor);
    if (result == LIBDEFLATE_INSUFFICIENT_SPACE)
        return limit + 1;
    return result == LIBDEFLATE_SUCCESS ? qsizetype(inflated) : 0;
}

// Every chunk up to IEND within the file, and the text and profile chunks
// within kMaxInflatedPngMetadata. A chunk header is read before its data, so
// one cut off after its length counts too.
QString pngOverreach(const QByteArray &bytes)
{
    constexpr qsizetype kSignatureLength = 8;
    constexpr qsizetype kChunkHeader = 8;
    constexpr qsizetype kChunkOverhead = 12;
    const auto *data = reinterpret_cast<const uchar *>(bytes.constData());
    const qsizetype size = bytes.size();
    qsizetype metadata = 0;
    for (qsizetype at = kSignatureLength; at + kChunkHeader <= size;) {
        const qsizetype length = bigEndian32(data + at);
        const uchar *type = data + at + 4;
        const uchar *body = type + 4;
        const bool isImageData = isPngChunk(type, "IDAT") || isPngChunk(type, "IEND");
        // The loop asks for eight bytes only, so the right side can be as low as -4. A chunk whose
        // header is followed by fewer than four bytes therefore counts as too long even with
        // length zero.
        if (length > size - at - kChunkOverhead)
            return isImageData ? QString() : claimsMoreThanTheFile("a chunk of the PNG file");
        if (isPngChunk(type, "IEND"))
            return {};
        // What earlier chunks left of the shared allowance. It is not negative, because a total
        // above the limit returns in the same pass.
        const qsizetype budget = kMaxInflatedPngMetadata - metadata;
        if (isPngChunk(type, "tEXt") || isPngChunk(type, "zTXt") || isPngChunk(type, "iTXt") ||
            isPngChunk(type, "iCCP")) {
            const qsizetype start = compressedStart(type, body, length);
            // Plain text counts with its stored length, compressed text with its uncompressed
            // prefix plus what it inflates to. An overrun comes back as budget + 1, which lifts
            // the total over the limit below.
            metadata += start < 0 ? length : start + inflatedLength(body + start, length - start, budget);
        }
        if (metadata > kMaxInflatedPngMetadata) {
            return QStringLiteral(
                       "an image whose text and colour profile take more than %1 MB; at most %1 MB "
                       "of them can be read")
                .arg(kMaxInflatedPngMetadata / (1024 * 1024));
        }
        at += kChunkOverhead + length;
    }
    return {};
}

// Marker segments up to the first scan; each scan's data runs to the next
// marker, as in jpegEndsEarly.
QString jpegOverreach(const QByteArray &bytes)
{
    constexpr uchar kEndOfImage = 0xD9;
    constexpr uchar kStartOfScan = 0xDA;
    const auto *data = reinterpret_cast<const uchar *>(bytes.constData());
    const qsizetype size = bytes.size();
    qsizetype at = 2;
    while (at + 3 < size) {
        const uchar marker = data[at + 1];
        if (data[at] != 0xFF || marker == 0xFF) {
            ++at;
            continue;
        }
        if (marker == kEndOfImage)
            return {};
        if (isStandaloneJpegMarker(marker)) {
            at += 2;
            continue;
        }
        const qsizetype length = (qsizetype(data[at + 2]) << 8) | data[at + 3];
        // The length includes its own two bytes, so it is compared with what follows the marker.
        if (length > size - at - 2)
            return claimsMoreThanTheFile("a segment of the JPEG file");
        at += 2 + length;
        if (marker != kStartOfScan)
            continue;
        // Scan data has no length to check. If it runs to the end of the file the result is an
        // empty string, as the file is merely cut short.
        while (at + 1 < size) {
            const uchar next = data[at + 1];
            if (data[at] == 0xFF && next != 0x00 && next != 0xFF && !(next >= 0xD0 && next <= 0xD7))
                break;
            ++at;
        }
    }
    return {};
}

// The chunks within the length the RIFF header gives; a file shorter than
// that length is cut short, which endsEarly names.
QString webpOverreach(const QByteArray &bytes)
{
    constexpr qsizetype kRiffHeaderLength = 8;
    // "RIFF", the length and "WEBP" take four bytes each; the chunks begin after them.
    constexpr qsizetype kFirstChunk = 12;
    constexpr qsizetype kChunkHeader = 8;
    const auto *data = reinterpret_cast<const uchar *>(bytes.constData());
    if (bytes.size() < kFirstChunk)
        return {};
    const qint64 end = qint64(littleEndian32(data + 4)) + kRiffHeaderLength;
    if (end > bytes.size())
        return {};
    for (qint64 at = kFirstChunk; at + kChunkHeader <= end;) {
        const qint64 length = littleEndian32(data + at + 4);
        if (length > end - at - kChunkHeader)
            return claimsMoreThanTheFile("a chunk of the WebP file");
        // Chunks are padded to an even length: one of 5 data bytes moves on by 8 + 5 + 1 = 14. The
        // padding byte may be absent after the last chunk, since going past the end simply stops
        // the loop.
        at += kChunkHeader + length + (length & 1);
    }
    return {};
}

QString bmpOverreach(const QByteArray &bytes)
{
    constexpr qsizetype kFileHeaderLength = 14;
    const auto *data = reinterpret_cast<const uchar *>(bytes.constData());
    const qsizetype size = bytes.size();
    if (size < kFileHeaderLength + 4)
        return {};
    const qint64 dataOffset = littleEndian32(data + 10);
    const qint64 headerLength = littleEndian32(data + kFileHeaderLength);
    if (dataOffset > size || kFileHeaderLength + headerLength > size)
        return claimsMoreThanTheFile("a header of the BMP file");
    return {};
}

// The first directory, and the values of each of its entries that do not
// fit in the entry, within the file; classic TIFF and BigTIFF.
QString tiffOverreach(const QByteArray &bytes)
{
    constexpr quint32 kClassicVersion = 42;
    constexpr quint32 kBigVersion = 43;
    const auto *data = reinterpret_cast<const uchar *>(bytes.constData());
    const qint64 size = bytes.size();
    // BigTIFF keeps its directory offset in bytes 8 to 15, so 16 bytes cover the header of both
    // versions.
    if (size < 16)
        return {};
    const bool little = data[0] == 'I';
    auto u16 = [&](qint64 at) {
        return little ? littleEndian16(data + at) : (quint32(data[at]) << 8) | quint32(data[at + 1]);
    };
    auto u32 = [&](qint64 at) { return little ? littleEndian32(data + at) : bigEndian32(data + at); };
    auto u64 = [&](qint64 at) {
        // Built from two 32-bit reads; the byte order also decides which half comes first.
        const quint64 low = u32(at + (little ? 0 : 4));
        const quint64 high = u32(at + (little ? 4 : 0));
        return (high << 32) | low;
    };
    const quint32 version = u16(2);
    if (version != kClassicVersion && version != kBigVersion)
        return {};
    const bool big = version == kBigVersion;
    const char *what = "a field of the TIFF file's first directory";
    // Offsets beyond the file, 64-bit ones included, compare as too far.
    auto beyond = [&](quint64 at, quint64 length) {
        // The second test runs when the offset is within the file, so the subtraction cannot wrap
        // below zero.
        return at > quint64(size) || length > quint64(size) - at;
    };

    // A directory that is not in the file is not read at all: the decoder
    // says that the size cannot be read.
    const quint64 directory = big ? u64(8) : u32(4);
    const quint64 countLength = big ? 8 : 2;
    if (beyond(directory, countLength))
        return {};
    const quint64 entries = big ? u64(qint64(directory)) : u16(qint64(directory));
    const quint64 entryLength = big ? 20 : 12;
    const quint64 inlineLength = big ? 8 : 4;
    // Dividing first bounds the entry count, so that the product handed to the second test cannot
    // overflow with a 64-bit count.
    if (entries > quint64(size) / entryLength || beyond(directory + countLength, entries * entryLength))
        return claimsMoreThanTheFile("the first directory of the TIFF file");
    for (quint64 i = 0; i < entries; ++i) {
        const auto entry = qint64(directory + countLength + i * entryLength);
        // Bytes of one value of each type; 0 for types a reader skips.
        static constexpr quint8 kTypeLengths[] = {0, 1, 1, 2, 4, 8, 1, 1, 2, 4, 8, 4, 8, 4, 0, 0, 8, 8, 8};
        const quint32 type = u16(entry + 2);
        const quint64 typeLength = type < std::size(kTypeLengths) ? kTypeLengths[type] : 0;
        const quint64 count = big ? u64(entry + 4) : u32(entry + 4);
        if (typeLength == 0)
            continue;
        // The same guard by division: after it, count times typeLength is at most the file size.
        if (count > quint64(size) / typeLength)
            return claimsMoreThanTheFile(what);
        if (count * typeLength <= inlineLength)
            continue;
        // The value field follows tag, type and count: 2 + 2 + 8 bytes in BigTIFF, 2 + 2 + 4 in
        // classic TIFF.
        const quint64 values = big ? u64(entry + 12) : u32(entry + 8);
        if (beyond(values, count * typeLength))
            return claimsMoreThanTheFile(what);
    }
    return {};
}

} // namespace

// Walks the segments to the first frame header and works from its fields alone. For a progressive
// frame it adds up the 8 by 8 blocks of each component, at two bytes a coefficient.
qint64 progressiveJpegCoefficientBytes(const QByteArray &bytes)
{
    constexpr qint64 kBlockSide = 8;
    constexpr qint64 kBytesPerCoefficient = 2;
    const auto *data = reinterpret_cast<const uchar *>(bytes.constData());
    const qsizetype size = bytes.size();
    for (qsizetype at = 2; at + 3 < size;) {
        const uchar marker = data[at + 1];
        if (data[at] != 0xFF || marker == 0xFF) {
            ++at;
            continue;
        }
        if (isStandaloneJpegMarker(marker)) {
            at += 2;
            continue;
        }
        const qsizetype length = (qsizetype(data[at + 2]) << 8) | data[at + 3];
        const bool isFrame =
            marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
        if (!isFrame) {
            at += 2 + length;
            continue;
        }
        // Progressive frames: SOF2, SOF6, SOF10 and SOF14.
        if ((marker & 0x03) != 0x02 || at + 10 > size)
            return 0;
        // After marker and length come one byte of precision, then height, width and the number of
        // components, in that order.
        const qint64 height = (qint64(data[at + 5]) << 8) | data[at + 6];
        const qint64 width = (qint64(data[at + 7]) << 8) | data[at + 8];
        const int components = data[at + 9];
        if (at + 10 + 3 * qsizetype(components) > size)
            return 0;
        // Starting at 1 keeps the divisors below from being zero when the sampling factors are.
        int maxH = 1;
        int maxV = 1;
        for (int i = 0; i < components; ++i) {
            // Each component has three bytes: id, sampling and table number. The high half of the
            // sampling byte is the horizontal factor, the low half the vertical one.
            const uchar sampling = data[at + 11 + 3 * i];
            maxH = std::max(maxH, sampling >> 4);
            maxV = std::max(maxV, sampling & 0x0F);
        }
        // For 1000 by 800 pixels with factors 2x2, 1x1 and 1x1, the first component has 125 by 100
        // blocks, padded to 126 by 100, and the others 63 by 50 each. That makes 18900 blocks of
        // 128 bytes, or 2419200 bytes.
        qint64 total = 0;
        for (int i = 0; i < components; ++i) {
            const uchar sampling = data[at + 11 + 3 * i];
            const qint64 h = std::max(1, sampling >> 4);
            const qint64 v = std::max(1, sampling & 0x0F);
            // Blocks of the component, padded to whole units of its sampling.
            const qint64 across = (width * h + maxH * kBlockSide - 1) / (maxH * kBlockSide);
            const qint64 down = (height * v + maxV * kBlockSide - 1) / (maxV * kBlockSide);
            total += (across + h - 1) / h * h * ((down + v - 1) / v * v) * kBlockSide * kBlockSide *
                     kBytesPerCoefficient;
        }
        return total;
    }
    return 0;
}

// An empty result means that nothing was found or that the format has no check here; GIF is such a
// format, though endsEarly knows it.
QString overreachingStructure(const QByteArray &bytes, const QByteArray &format)
{
    if (format == "png")
        return pngOverreach(bytes);
    if (format == "jpeg")
        return jpegOverreach(bytes);
    if (format == "webp")
        return webpOverreach(bytes);
    if (format == "bmp")
        return bmpOverreach(bytes);
    if (format == "tiff")
        return tiffOverreach(bytes);
    return {};
}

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
        if (!std::all_of(type, type + 4, isAsciiLetter))
            return true;
        // With the type known to be four letters, comparing with 'Z' is enough to recognise a
        // capital.
        const bool critical = type[0] <= 'Z';
        // The checksum covers type and data but not the length field, and is stored right behind
        // the data. Chunks that are not critical pass with a wrong one.
        if (critical && crc32(type, 4 + length) != bigEndian32(type + 4 + length))
            return true;
        if (bytes.mid(at + 4, 4) == "IEND")
            return false;
        at += kChunkOverhead + length;
    }
    return false;
}

// Empty data ends early in each of the six formats listed; for an unlisted format, false means
// that the data was not judged.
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
