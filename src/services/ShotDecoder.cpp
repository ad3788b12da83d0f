#include "services/ShotDecoder.h"

#include "services/ImageEnd.h"

#include <QBuffer>
#include <QByteArray>
#include <QImageReader>

#include <algorithm>
#include <array>
#include <cmath>
#include <utility>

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

DecodedImage refused(QString reason)
{
    return {QImage(), std::move(reason)};
}

QImage paintableFormat(const QImage &image)
{
    const QImage::Format format =
        image.hasAlphaChannel() ? QImage::Format_ARGB32_Premultiplied : QImage::Format_RGB32;
    return image.format() == format ? image : image.convertToFormat(format);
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
    if (!isAccepted(format))
        return refused(QStringLiteral("not an image (PNG, JPEG, WebP, GIF, BMP or TIFF expected)"));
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
    if (endsEarly(bytes, format))
        return refused(QStringLiteral("an incomplete image: the file ends early"));

    const QSize target = reducedSize(size, maxSide);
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
    return {paintableFormat(image), QString()};
}

QImage shrink(const QImage &image, int maxSide)
{
    const QSize target = reducedSize(image.size(), maxSide);
    if (target == image.size())
        return image;
    return image.scaled(target, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

} // namespace vellumo::ShotDecoder
