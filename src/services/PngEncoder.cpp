#include "services/PngEncoder.h"

#include "services/DurableWrite.h"
#include "services/PngFilter.h"

#include <QImage>

#include <libdeflate.h>

#include <algorithm>
#include <memory>
#include <span>
#include <vector>

namespace vellumo {

namespace {

constexpr char kSignature[] = {'\x89', 'P', 'N', 'G', '\r', '\n', '\x1a', '\n'};
constexpr int kBitDepth = 8;
constexpr int kColorTypeRgb = 2;
constexpr qsizetype kChunkOverhead = 12; // length, type, CRC
constexpr qsizetype kIhdrLength = 13;
// An sRGB chunk tells viewers and the stores' upload tools that the colours
// are sRGB, as every page is drawn; without one, some read them as the
// display's own space. One byte: the rendering intent.
constexpr qsizetype kSrgbLength = 1;
constexpr char kRenderingIntentPerceptual = 0;
constexpr size_t kMaxChunkLength = 0x7FFFFFFF;

struct CompressorDeleter {
    void operator()(libdeflate_compressor *compressor) const { libdeflate_free_compressor(compressor); }
};

void putBigEndian32(char *out, quint32 value)
{
    out[0] = char(value >> 24);
    out[1] = char(value >> 16);
    out[2] = char(value >> 8);
    out[3] = char(value);
}

// Fills in the length and CRC around a chunk whose type and data are already
// at `chunk + 4`.
void sealChunk(char *chunk, qsizetype dataLength)
{
    putBigEndian32(chunk, quint32(dataLength));
    const quint32 crc = libdeflate_crc32(0, chunk + 4, size_t(4 + dataLength));
    putBigEndian32(chunk + 8 + dataLength, crc);
}

// A buffer kept by one thread and grown, never cleared: only the bytes a call
// writes are ever touched, so the pages of a large bound that compression
// does not reach are never faulted in.
template <typename T> class ThreadBuffer {
public:
    void reserve(size_t size)
    {
        if (size > m_size) {
            m_data.reset(new T[size]);
            m_size = size;
        }
    }
    T *data() { return m_data.get(); }

private:
    std::unique_ptr<T[]> m_data;
    size_t m_size = 0;
};

// Converts to a 32-bit format whose RGB bytes are already the colour over
// black: RGB32 (opaque) or premultiplied ARGB32 (premultiplied colour is
// exactly the colour composited over black).
QImage toFlattenableFormat(const QImage &image)
{
    const QImage::Format format = image.format();
    if (format == QImage::Format_RGB32 || format == QImage::Format_ARGB32_Premultiplied)
        return image;
    return image.convertToFormat(image.hasAlphaChannel() ? QImage::Format_ARGB32_Premultiplied
                                                         : QImage::Format_RGB32);
}

// The filtered scanlines: per row one filter-type byte, then the row's bytes.
// They go into a buffer kept per thread, so that a run of pages reuses the
// memory the first page touched instead of faulting in megabytes each time.
// The view is valid until the thread's next call.
std::span<const uchar> filteredScanlines(const QImage &image, PngRowFilter filter)
{
    thread_local ThreadBuffer<uchar> t_scanlines;
    const int width = image.width();
    const int height = image.height();
    const qsizetype rowBytes = qsizetype(width) * 3;
    const size_t size = size_t((rowBytes + 1) * height);
    t_scanlines.reserve(size);
    std::vector<uchar> current(static_cast<size_t>(rowBytes));
    std::vector<uchar> previous(static_cast<size_t>(rowBytes), 0);
    const uchar filterType = filter == PngRowFilter::paeth ? 4 : 2;

    uchar *line = t_scanlines.data();
    for (int y = 0; y < height; ++y) {
        PngFilter::packRgb(reinterpret_cast<const quint32 *>(image.constScanLine(y)), width, current.data());
        *line = filterType;
        if (filter == PngRowFilter::paeth)
            PngFilter::filterPaeth(current.data(), previous.data(), rowBytes, line + 1);
        else
            PngFilter::filterUp(current.data(), previous.data(), rowBytes, line + 1);
        current.swap(previous);
        line += rowBytes + 1;
    }
    return {t_scanlines.data(), size};
}

} // namespace

EncodedPng encodePng(const QImage &image, PngOptions options)
{
    if (image.isNull() || image.width() <= 0 || image.height() <= 0)
        return Problem{QStringLiteral("Cannot encode an empty image as PNG"), {}};

    const QImage pixels = toFlattenableFormat(image);
    if (pixels.isNull())
        return Problem{QStringLiteral("Out of memory converting a %1 x %2 image for PNG encoding")
                           .arg(image.width())
                           .arg(image.height()),
                       {}};

    const std::span<const uchar> scanlines = filteredScanlines(pixels, options.filter);

    // Kept per thread as well: its tables are hundreds of kilobytes.
    thread_local std::unique_ptr<libdeflate_compressor, CompressorDeleter> compressor;
    thread_local int compressorLevel = 0;
    const int level = qBound(1, options.level, 12);
    if (!compressor || compressorLevel != level) {
        compressor.reset(libdeflate_alloc_compressor(level));
        compressorLevel = level;
    }
    if (!compressor)
        return Problem{QStringLiteral("Out of memory starting the PNG compressor"), {}};
    const size_t bound = libdeflate_zlib_compress_bound(compressor.get(), scanlines.size());

    const qsizetype ihdrAt = qsizetype(sizeof kSignature);
    const qsizetype srgbAt = ihdrAt + kChunkOverhead + kIhdrLength;
    const qsizetype idatAt = srgbAt + kChunkOverhead + kSrgbLength;
    // Written into a buffer kept per thread, then copied at its final size:
    // the bound is as large as the raw pixels, and a QByteArray keeps its
    // capacity while the file waits for its turn to be written.
    thread_local ThreadBuffer<char> t_png;
    const size_t capacity = size_t(idatAt + kChunkOverhead) + bound + size_t(kChunkOverhead);
    t_png.reserve(capacity);
    char *data = t_png.data();

    std::copy(std::begin(kSignature), std::end(kSignature), data);

    char *ihdr = data + ihdrAt;
    std::copy_n("IHDR", 4, ihdr + 4);
    putBigEndian32(ihdr + 8, quint32(image.width()));
    putBigEndian32(ihdr + 12, quint32(image.height()));
    ihdr[16] = char(kBitDepth);
    ihdr[17] = char(kColorTypeRgb);
    ihdr[18] = 0; // deflate compression
    ihdr[19] = 0; // adaptive filtering
    ihdr[20] = 0; // not interlaced
    sealChunk(ihdr, kIhdrLength);

    char *srgb = data + srgbAt;
    std::copy_n("sRGB", 4, srgb + 4);
    srgb[8] = kRenderingIntentPerceptual;
    sealChunk(srgb, kSrgbLength);

    char *idat = data + idatAt;
    std::copy_n("IDAT", 4, idat + 4);
    const size_t compressed =
        libdeflate_zlib_compress(compressor.get(), scanlines.data(), scanlines.size(), idat + 8, bound);
    if (compressed == 0)
        return Problem{QStringLiteral("PNG compression failed"), {}};
    if (compressed > kMaxChunkLength)
        return Problem{QStringLiteral("A %1 x %2 image is too large for one PNG data chunk")
                           .arg(image.width())
                           .arg(image.height()),
                       {}};
    sealChunk(idat, qsizetype(compressed));

    char *iend = idat + kChunkOverhead + qsizetype(compressed);
    std::copy_n("IEND", 4, iend + 4);
    sealChunk(iend, 0);

    return QByteArray(data, iend + kChunkOverhead - data);
}

QString writePng(const QImage &image, const QString &path)
{
    const EncodedPng png = encodePng(image);
    if (!png)
        return png.errorText();

    // Not QSaveFile: its commit can succeed after its buffered data failed
    // to reach a full disk.
    if (QString error = writeDurably(path, png.value()); !error.isEmpty())
        return QStringLiteral("Cannot write %1: %2").arg(path, error);
    return {};
}

} // namespace vellumo
