#include "services/PngDecoder.h"

#include <QByteArray>
#include <QColorSpace>
#include <QImage>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <new>
#include <optional>

#include <libdeflate.h>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace vellumo::PngDecoder {

namespace {

constexpr uchar kSignature[8] = {137, 80, 78, 71, 13, 10, 26, 10};
constexpr qsizetype kChunkOverhead = 12; // length, type and CRC
constexpr quint32 kMaxSide = 16384;
// Bytes allocated past the end of the rows, so a pixel of three bytes can be
// read as four.
constexpr qsizetype kSlack = 4;
// Deflate cannot expand one byte to more than 1032 bytes: image data shorter
// than this allows cannot fill the rows, and is refused before they are
// allocated.
constexpr qint64 kMaxDeflateRatio = 1032;
// libpng's own limit for an inflated chunk; a colour profile is a few
// hundred bytes to a few hundred kilobytes.
constexpr qsizetype kMaxProfileLength = 8'000'000;

quint32 bigEndian32(const uchar *p)
{
    return (quint32(p[0]) << 24) | (quint32(p[1]) << 16) | (quint32(p[2]) << 8) | quint32(p[3]);
}

bool is(const uchar *type, const char *name)
{
    return std::memcmp(type, name, 4) == 0;
}

// Chunks that only describe: Qt's reader reads the same pixels with or
// without them. Any other chunk (a transparent colour, an orientation, an
// animation, one this list does not know) leaves the file to Qt.
bool leavesPixelsAlone(const uchar *type)
{
    for (const char *name :
         {"sRGB", "iCCP", "gAMA", "cHRM", "pHYs", "tEXt", "zTXt", "iTXt", "tIME", "sBIT", "bKGD"}) {
        if (is(type, name))
            return true;
    }
    return false;
}

// The chunk's checksum holds and its data has the length its type takes: a
// rendering intent for sRGB, a gamma for gAMA, eight chromaticities for cHRM.
bool isSoundColourChunk(const uchar *type, const uchar *body, qsizetype length)
{
    if (libdeflate_crc32(0, type, size_t(4 + length)) != bigEndian32(body + length))
        return false;
    if (is(type, "sRGB"))
        return length == 1 && body[0] <= 3;
    if (is(type, "gAMA"))
        return length == 4;
    if (is(type, "cHRM"))
        return length == 32;
    return true;
}

struct Stream {
    quint32 width = 0;
    quint32 height = 0;
    int channels = 0; // 3 for RGB, 4 for RGBA
    QByteArray compressed;
    QByteArray profileChunk;      // the data of the iCCP chunk, if any
    bool srgb = false;            // an sRGB chunk
    bool calibrated = false;      // a gAMA or cHRM chunk
    bool calibratedAsSrgb = true; // every gAMA and cHRM gives sRGB's values
};

// What an sRGB file's gAMA and cHRM chunks hold: gamma 1 / 2.2 and the
// chromaticities of BT.709, in units of 1 / 100000.
bool givesSrgbValues(const uchar *type, const uchar *body)
{
    constexpr quint32 kGamma = 45455;
    constexpr quint32 kChromaticities[] = {31270, 32900, 64000, 33000, 30000, 60000, 15000, 6000};
    if (is(type, "gAMA"))
        return bigEndian32(body) == kGamma;
    for (int i = 0; i < 8; ++i) {
        if (bigEndian32(body + 4 * i) != kChromaticities[i])
            return false;
    }
    return true;
}

// The header and the joined image data of a PNG this decoder reads, or
// nothing.
std::optional<Stream> readChunks(const QByteArray &bytes)
{
    const auto *data = reinterpret_cast<const uchar *>(bytes.constData());
    const qsizetype size = bytes.size();
    if (size < qsizetype(sizeof kSignature) || std::memcmp(data, kSignature, sizeof kSignature) != 0)
        return std::nullopt;
    Stream stream;
    bool ended = false;
    for (qsizetype at = sizeof kSignature; !ended;) {
        if (size - at < kChunkOverhead)
            return std::nullopt;
        const qsizetype length = bigEndian32(data + at);
        if (length > size - at - kChunkOverhead)
            return std::nullopt;
        const uchar *type = data + at + 4;
        const uchar *body = type + 4;
        if (is(type, "IHDR")) {
            // Bit depth 8, colour type 2 or 6, compression 0, filtering 0,
            // no interlacing.
            if (length != 13 || stream.channels != 0 || body[8] != 8 || (body[9] != 2 && body[9] != 6) ||
                body[10] != 0 || body[11] != 0 || body[12] != 0)
                return std::nullopt;
            stream.width = bigEndian32(body);
            stream.height = bigEndian32(body + 4);
            stream.channels = body[9] == 2 ? 3 : 4;
        } else if (is(type, "IDAT")) {
            stream.compressed.append(reinterpret_cast<const char *>(body), length);
        } else if (is(type, "IEND")) {
            ended = true;
        } else if (is(type, "iCCP") || is(type, "sRGB") || is(type, "gAMA") || is(type, "cHRM")) {
            // libpng drops a colour chunk that is damaged or repeated, and Qt
            // then reads the colours otherwise: such files are left to Qt.
            if (!isSoundColourChunk(type, body, length))
                return std::nullopt;
            if (is(type, "iCCP")) {
                if (!stream.profileChunk.isEmpty())
                    return std::nullopt;
                stream.profileChunk = QByteArray(reinterpret_cast<const char *>(body), length);
            } else if (is(type, "sRGB")) {
                if (stream.srgb)
                    return std::nullopt;
                stream.srgb = true;
            } else {
                stream.calibrated = true;
                stream.calibratedAsSrgb = stream.calibratedAsSrgb && givesSrgbValues(type, body);
            }
        } else if (!leavesPixelsAlone(type)) {
            return std::nullopt;
        }
        at += kChunkOverhead + length;
    }
    if (stream.channels == 0 || stream.width == 0 || stream.height == 0 || stream.width > kMaxSide ||
        stream.height > kMaxSide)
        return std::nullopt;
    return stream;
}

// The header checks by which libpng drops a profile before Qt sees it: the
// length it gives, the signature, RGB data, an XYZ or Lab connection space
// and a defined rendering intent.
bool isProfileLibpngTakes(const QByteArray &profile)
{
    constexpr qsizetype kHeaderLength = 132;
    if (profile.size() < kHeaderLength)
        return false;
    const auto *header = reinterpret_cast<const uchar *>(profile.constData());
    const auto at = [&](int offset, const char *name) { return is(header + offset, name); };
    return bigEndian32(header) == quint32(profile.size()) && at(36, "acsp") && at(16, "RGB ") &&
           (at(20, "XYZ ") || at(20, "Lab ")) && bigEndian32(header + 64) <= 3;
}

// The colour space of the image as Qt's reader makes it of the profile or
// the sRGB chunk (with gamma and primaries, if any, of sRGB's values): none
// for an untagged file. Nothing for a file whose colours are described
// otherwise (gamma and primaries alone or against sRGB, a profile Qt cannot
// use, both a profile and another colour chunk), which is left to Qt.
std::optional<QColorSpace> colorSpaceOf(const Stream &stream, libdeflate_decompressor *decompressor)
{
    if (stream.profileChunk.isEmpty()) {
        if (stream.srgb && stream.calibratedAsSrgb)
            return QColorSpace(QColorSpace::SRgb);
        if (stream.srgb)
            return std::nullopt;
        if (stream.calibrated)
            return std::nullopt;
        return QColorSpace();
    }
    if (stream.srgb || stream.calibrated)
        return std::nullopt;
    // A name of 1 to 79 bytes, 0, the compression method 0, the zlib stream.
    const QByteArray &chunk = stream.profileChunk;
    const qsizetype nameEnd = chunk.indexOf('\0');
    if (nameEnd < 1 || nameEnd > 79 || nameEnd + 2 > chunk.size() || chunk.at(nameEnd + 1) != 0)
        return std::nullopt;
    const char *compressed = chunk.constData() + nameEnd + 2;
    const qsizetype compressedLength = chunk.size() - nameEnd - 2;
    QByteArray profile(
        qsizetype(std::min<qint64>(kMaxProfileLength, compressedLength * kMaxDeflateRatio + 1024)),
        Qt::Uninitialized);
    size_t inflated = 0;
    if (libdeflate_zlib_decompress(decompressor, compressed, size_t(compressedLength), profile.data(),
                                   size_t(profile.size()), &inflated) != LIBDEFLATE_SUCCESS)
        return std::nullopt;
    profile.truncate(qsizetype(inflated));
    if (!isProfileLibpngTakes(profile))
        return std::nullopt;
    QColorSpace space = QColorSpace::fromIccProfile(profile);
    if (!space.isValid())
        return std::nullopt;
    return space;
}

struct DecompressorDeleter {
    void operator()(libdeflate_decompressor *decompressor) const
    {
        libdeflate_free_decompressor(decompressor);
    }
};

libdeflate_decompressor *threadDecompressor()
{
    thread_local std::unique_ptr<libdeflate_decompressor, DecompressorDeleter> decompressor(
        libdeflate_alloc_decompressor());
    return decompressor.get();
}

// Undoing the row filters (PNG's filter method 0), `row` in place, with the
// reconstructed row above it, `prior`, each `length` bytes of whole pixels of
// `Bpp` bytes, and writing the row out as 0xAARRGGBB to `out`. Sub, Average
// and Paeth depend on the pixel to the left, so they go a pixel at a time,
// its channels side by side, and write each pixel out as they go.

template <int Bpp> void expandRow(const uchar *row, qsizetype length, quint32 *out)
{
    for (qsizetype i = 0; i < length; i += Bpp) {
        const quint32 alpha = Bpp == 4 ? row[i + 3] : 0xFFu;
        *out++ = (alpha << 24) | (quint32(row[i]) << 16) | (quint32(row[i + 1]) << 8) | quint32(row[i + 2]);
    }
}

void unfilterUp(uchar *row, const uchar *prior, qsizetype length)
{
    for (qsizetype i = 0; i < length; ++i)
        row[i] = uchar(row[i] + prior[i]);
}

#if defined(__SSE2__)

// Four bytes, also for pixels of three: the rows have room past their end
// (kSlack), and the fourth lane is never stored.
__m128i loadPixel(const uchar *p)
{
    quint32 value = 0;
    std::memcpy(&value, p, 4);
    return _mm_cvtsi32_si128(int(value));
}

template <int Bpp> void storePixel(uchar *p, __m128i pixel)
{
    const quint32 value = quint32(_mm_cvtsi128_si32(pixel));
    std::memcpy(p, &value, Bpp);
}

// A pixel whose channels are 16-bit lanes R, G, B (, A) as 0xAARRGGBB.
template <int Bpp> quint32 argb(__m128i wide)
{
    const __m128i bgra = _mm_shufflelo_epi16(wide, _MM_SHUFFLE(3, 0, 1, 2));
    const quint32 value = quint32(_mm_cvtsi128_si32(_mm_packus_epi16(bgra, bgra)));
    return Bpp == 4 ? value : value | 0xFF000000u;
}

__m128i abs16(__m128i x)
{
    return _mm_max_epi16(x, _mm_sub_epi16(_mm_setzero_si128(), x));
}

__m128i choose(__m128i mask, __m128i yes, __m128i no)
{
    return _mm_or_si128(_mm_and_si128(mask, yes), _mm_andnot_si128(mask, no));
}

template <int Bpp> void unfilterSub(uchar *row, qsizetype length, quint32 *out)
{
    const __m128i zero = _mm_setzero_si128();
    __m128i left = zero;
    for (qsizetype i = 0; i < length; i += Bpp) {
        left = _mm_add_epi8(loadPixel(row + i), left);
        storePixel<Bpp>(row + i, left);
        *out++ = argb<Bpp>(_mm_unpacklo_epi8(left, zero));
    }
}

template <int Bpp> void unfilterAverage(uchar *row, const uchar *prior, qsizetype length, quint32 *out)
{
    const __m128i zero = _mm_setzero_si128();
    __m128i left = zero; // 16 bits a channel
    for (qsizetype i = 0; i < length; i += Bpp) {
        const __m128i above = _mm_unpacklo_epi8(loadPixel(prior + i), zero);
        const __m128i predicted = _mm_srli_epi16(_mm_add_epi16(left, above), 1);
        const __m128i pixel = _mm_add_epi8(loadPixel(row + i), _mm_packus_epi16(predicted, predicted));
        storePixel<Bpp>(row + i, pixel);
        left = _mm_unpacklo_epi8(pixel, zero);
        *out++ = argb<Bpp>(left);
    }
}

// Paeth's predictor: of left (a), above (b) and upper left (c), the one
// nearest to a + b - c, ties going to a, then b.
template <int Bpp> void unfilterPaeth(uchar *row, const uchar *prior, qsizetype length, quint32 *out)
{
    const __m128i zero = _mm_setzero_si128();
    __m128i a = zero;
    __m128i c = zero;
    for (qsizetype i = 0; i < length; i += Bpp) {
        const __m128i b = _mm_unpacklo_epi8(loadPixel(prior + i), zero);
        const __m128i pa = abs16(_mm_sub_epi16(b, c));
        const __m128i pb = abs16(_mm_sub_epi16(a, c));
        const __m128i pc = abs16(_mm_sub_epi16(_mm_add_epi16(a, b), _mm_add_epi16(c, c)));
        const __m128i nearest = _mm_min_epi16(pa, _mm_min_epi16(pb, pc));
        const __m128i predicted =
            choose(_mm_cmpeq_epi16(nearest, pa), a, choose(_mm_cmpeq_epi16(nearest, pb), b, c));
        const __m128i pixel = _mm_add_epi8(loadPixel(row + i), _mm_packus_epi16(predicted, predicted));
        storePixel<Bpp>(row + i, pixel);
        a = _mm_unpacklo_epi8(pixel, zero);
        c = b;
        *out++ = argb<Bpp>(a);
    }
}

#else

template <int Bpp> void unfilterSub(uchar *row, qsizetype length, quint32 *out)
{
    for (qsizetype i = Bpp; i < length; ++i)
        row[i] = uchar(row[i] + row[i - Bpp]);
    expandRow<Bpp>(row, length, out);
}

template <int Bpp> void unfilterAverage(uchar *row, const uchar *prior, qsizetype length, quint32 *out)
{
    for (qsizetype i = 0; i < length; ++i) {
        const int left = i >= Bpp ? row[i - Bpp] : 0;
        row[i] = uchar(row[i] + ((left + prior[i]) >> 1));
    }
    expandRow<Bpp>(row, length, out);
}

template <int Bpp> void unfilterPaeth(uchar *row, const uchar *prior, qsizetype length, quint32 *out)
{
    for (qsizetype i = 0; i < length; ++i) {
        const int a = i >= Bpp ? row[i - Bpp] : 0;
        const int b = prior[i];
        const int c = i >= Bpp ? prior[i - Bpp] : 0;
        const int pa = std::abs(b - c);
        const int pb = std::abs(a - c);
        const int pc = std::abs(a + b - 2 * c);
        row[i] = uchar(row[i] + (pa <= pb && pa <= pc ? a : pb <= pc ? b : c));
    }
    expandRow<Bpp>(row, length, out);
}

#endif

template <int Bpp> bool unfilter(int filter, uchar *row, const uchar *prior, qsizetype length, quint32 *out)
{
    switch (filter) {
    case 0:
        expandRow<Bpp>(row, length, out);
        return true;
    case 1:
        unfilterSub<Bpp>(row, length, out);
        return true;
    case 2:
        unfilterUp(row, prior, length);
        expandRow<Bpp>(row, length, out);
        return true;
    case 3:
        unfilterAverage<Bpp>(row, prior, length, out);
        return true;
    case 4:
        unfilterPaeth<Bpp>(row, prior, length, out);
        return true;
    default:
        return false;
    }
}

// Undoes the filters row by row into `image`.
template <int Bpp> bool reconstruct(uchar *raw, quint32 width, quint32 height, QImage &image)
{
    const qsizetype length = qsizetype(width) * Bpp;
    const std::unique_ptr<uchar[]> zeroRow(new uchar[size_t(length + kSlack)]());
    const uchar *prior = zeroRow.get();
    for (quint32 y = 0; y < height; ++y) {
        uchar *row = raw + qsizetype(y) * (length + 1);
        auto *out = reinterpret_cast<quint32 *>(image.scanLine(int(y)));
        if (!unfilter<Bpp>(row[0], row + 1, prior, length, out))
            return false;
        prior = row + 1;
    }
    return true;
}

} // namespace

QImage decode(const QByteArray &bytes)
{
    const std::optional<Stream> stream = readChunks(bytes);
    if (!stream)
        return {};
    const qsizetype rawLength = (qsizetype(stream->width) * stream->channels + 1) * stream->height;
    if (stream->compressed.size() * kMaxDeflateRatio + 1024 < rawLength)
        return {};
    libdeflate_decompressor *decompressor = threadDecompressor();
    if (!decompressor)
        return {};
    const std::optional<QColorSpace> colorSpace = colorSpaceOf(*stream, decompressor);
    if (!colorSpace)
        return {};
    const std::unique_ptr<uchar[]> raw(new (std::nothrow) uchar[size_t(rawLength + kSlack)]);
    if (!raw)
        return {};
    std::memset(raw.get() + rawLength, 0, kSlack);
    size_t inflated = 0;
    if (libdeflate_zlib_decompress(decompressor, stream->compressed.constData(),
                                   size_t(stream->compressed.size()), raw.get(), size_t(rawLength),
                                   &inflated) != LIBDEFLATE_SUCCESS ||
        inflated != size_t(rawLength))
        return {};

    QImage image(int(stream->width), int(stream->height),
                 stream->channels == 3 ? QImage::Format_RGB32 : QImage::Format_ARGB32);
    if (image.isNull())
        return {};
    const bool whole = stream->channels == 3
                           ? reconstruct<3>(raw.get(), stream->width, stream->height, image)
                           : reconstruct<4>(raw.get(), stream->width, stream->height, image);
    if (!whole)
        return {};
    image.setColorSpace(*colorSpace);
    return image;
}

} // namespace vellumo::PngDecoder
