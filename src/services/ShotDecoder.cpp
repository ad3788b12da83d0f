#include "services/ShotDecoder.h"

#include "services/ImageEnd.h"
#include "services/PngDecoder.h"

#include <QBuffer>
#include <QByteArray>
#include <QColorSpace>
#include <QImageReader>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdarg>
#include <mutex>
#include <utility>

#include <dlfcn.h>

namespace vellumo::ShotDecoder {

namespace {

// What the file picker offers for images; other plug-ins (SVG, ICO, TGA ...)
// are not screenshots and widen what a picked file can make the decoder do.
constexpr std::array kAcceptedFormats{"png", "jpeg", "webp", "gif", "bmp", "tiff"};

bool isAccepted(const QByteArray &format)
{
    return std::any_of(kAcceptedFormats.begin(), kAcceptedFormats.end(),
                       [&](const char *accepted) { return format == accepted; });
}

bool isTooLarge(QSize size)
{
    return size.width() > kMaxSideLength || size.height() > kMaxSideLength ||
           qint64(size.width()) * size.height() > kMaxPixels;
}

// About what the decoder allocates for the image: JPEG decodes at a power of
// two above the reduced size (DCT scaling), every other format at full size
// and is reduced afterwards; in the pixel format the reader reports, at least
// 32 bits a pixel, since that is what the painters get. A progressive JPEG
// also keeps the coefficients of the whole image.
qint64 decodingBytes(const QImageReader &reader, const QByteArray &bytes, QSize size, QSize target)
{
    const QSize decoded = reader.format() == "jpeg" ? (target * 2).boundedTo(size) : size;
    const QImage::Format format = reader.imageFormat();
    const int bits = format == QImage::Format_Invalid
                         ? 32
                         : std::max(32, int(QImage::toPixelFormat(format).bitsPerPixel()));
    const qint64 lineBytes = (qint64(decoded.width()) * bits + 31) / 32 * 4;
    const qint64 coefficients = reader.format() == "jpeg" ? progressiveJpegCoefficientBytes(bytes) : 0;
    return lineBytes * decoded.height() + coefficients;
}

// libtiff prints its warnings and errors on stderr ("TIFFReadDirectory:
// Warning, ...") unless told otherwise, ahead of the reason the decoder
// gives; Qt's TIFF plug-in leaves libtiff's handlers as they are. Once the
// plug-in has loaded the library, both are cleared, which silences it.
void quietTiffLibrary()
{
    static std::once_flag once;
    std::call_once(once, [] {
        void *library = ::dlopen("libtiff.so.6", RTLD_LAZY | RTLD_NOLOAD);
        if (!library)
            return;
        using Handler = void (*)(const char *, const char *, va_list);
        using SetHandler = Handler (*)(Handler);
        for (const char *name : {"TIFFSetWarningHandler", "TIFFSetErrorHandler"}) {
            if (auto set = reinterpret_cast<SetHandler>(::dlsym(library, name)))
                set(nullptr);
        }
        ::dlclose(library);
    });
}

DecodedImage refused(QString reason)
{
    return Problem{std::move(reason), {}};
}

// Converted in place where the formats allow, so no second full-size copy
// is made.
QImage paintableFormat(QImage image)
{
    const QImage::Format format =
        image.hasAlphaChannel() ? QImage::Format_ARGB32_Premultiplied : QImage::Format_RGB32;
    if (image.format() != format)
        image.convertTo(format);
    return image;
}

// Painters, palettes and the PNG writer take pixels as sRGB: an image tagged
// with another colour space (the Display P3 of current phones, say) is
// converted, an untagged one is taken to be sRGB already and left as it is.
QImage inSRgb(QImage image)
{
    const QColorSpace space = image.colorSpace();
    if (space.isValid() && space != QColorSpace::SRgb)
        image.convertToColorSpace(QColorSpace::SRgb);
    return image;
}

DecodedImage decoded(QImage image)
{
    return inSRgb(paintableFormat(std::move(image)));
}

} // namespace

QSize reducedSize(QSize size, int maxSide)
{
    const int longSide = std::max(size.width(), size.height());
    if (longSide <= 0)
        return size;
    const double scale = std::min(1.0, double(maxSide) / longSide);
    return QSize(std::max(1, int(std::lround(size.width() * scale))),
                 std::max(1, int(std::lround(size.height() * scale))));
}

DecodedImage decode(const QByteArray &bytes, int maxSide)
{
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    reader.setAutoTransform(true);

    const QByteArray format = reader.format();
    if (format == "tiff")
        quietTiffLibrary();
    if (!isAccepted(format))
        return refused(QStringLiteral("not an image (PNG, JPEG, WebP, GIF, BMP or TIFF expected)"));
    // Before any decoder reads even the size: they allocate what lengths
    // claim before reading that far.
    if (QString reason = overreachingStructure(bytes, format); !reason.isEmpty())
        return refused(std::move(reason));
    // Before libpng reads the header, which it would refuse on stderr.
    if (format == "png" && hasDamagedPngChunk(bytes))
        return refused(
            QStringLiteral("a damaged image: a chunk of the PNG file has a wrong checksum or name"));
    const QSize size = reader.size();
    if (!size.isValid() || size.isEmpty())
        return refused(QStringLiteral("a damaged image: its size cannot be read"));
    if (isTooLarge(size)) {
        return refused(QStringLiteral("an image of %1 x %2 pixels; at most %3 megapixels and %4 pixels a "
                                      "side can be used")
                           .arg(size.width())
                           .arg(size.height())
                           .arg(kMaxPixels / 1'000'000)
                           .arg(kMaxSideLength));
    }
    const QSize target = reducedSize(size, maxSide);
    // Qt's decoders refuse to allocate more than this for one image and
    // report only that the data could not be read.
    const qint64 limit = qint64(QImageReader::allocationLimit()) * 1024 * 1024;
    if (const qint64 needed = decodingBytes(reader, bytes, size, target); limit > 0 && needed > limit) {
        return refused(QStringLiteral("an image of %1 x %2 pixels is too large to decode: it needs %3 MB, "
                                      "and at most %4 MB can be used")
                           .arg(size.width())
                           .arg(size.height())
                           .arg((needed + 1024 * 1024 - 1) / (1024 * 1024))
                           .arg(QImageReader::allocationLimit()));
    }
    if (endsEarly(bytes, format))
        return refused(QStringLiteral("an incomplete image: the file ends early"));

    // Screenshots are nearly always plain 8-bit PNGs, which our own reader
    // reads several times faster; it leaves every other file to Qt's.
    if (format == "png" && target == size) {
        if (QImage image = PngDecoder::decode(bytes); !image.isNull())
            return decoded(std::move(image));
    }
    if (target != size)
        reader.setScaledSize(target);
    QImage image = reader.read();
    if (image.isNull())
        return refused(QStringLiteral("a damaged image: %1").arg(reader.errorString()));
    // Decoders without scaled reading return the full size; orientation may
    // have swapped the sides.
    if (image.size() != target && image.size() != target.transposed()) {
        const bool swapped = (image.width() > image.height()) != (target.width() > target.height());
        image = image.scaled(swapped ? target.transposed() : target, Qt::IgnoreAspectRatio,
                             Qt::SmoothTransformation);
    }
    return decoded(std::move(image));
}

QImage shrink(const QImage &image, int maxSide)
{
    const QSize target = reducedSize(image.size(), maxSide);
    if (target == image.size())
        return image;
    return image.scaled(target, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

} // namespace vellumo::ShotDecoder
