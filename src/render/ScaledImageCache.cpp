/*
 * Shrinks images to fixed scale steps and keeps copies in a list under one mutex. A request picks
 * a size bucket; if that equals the image's own size and no border is wanted, the image goes
 * straight back, otherwise the list is searched and a copy made on a miss. The running byte total
 * changes together with the list, under the lock, so eviction need not add up sizes.
 */
#include "render/ScaledImageCache.h"

#include <QMutexLocker>

#include <algorithm>
#include <cmath>

namespace vellumo {

namespace {

// Drawn at this fraction of its size or more, an image needs no copy.
constexpr double kKeepScale = 2.0 / 3.0;
constexpr double kBucketsPerOctave = 4.0;

// Formats QPainter samples directly; the copy is made anyway, so it is made
// in one of them.
QImage::Format drawableFormat(const QImage &image)
{
    return image.hasAlphaChannel() ? QImage::Format_ARGB32_Premultiplied : QImage::Format_RGB32;
}

// `image` (32 bits per pixel) inside a border of `margin` pixels that repeat
// its edge pixels.
QImage withRepeatedEdge(const QImage &image, int margin)
{
    QImage out(image.width() + 2 * margin, image.height() + 2 * margin, image.format());
    for (int y = 0; y < out.height(); ++y) {
        // Clamping y - margin to the image's rows repeats the first and last row, corners
        // included: with margin 1 and height 3, output rows 0 to 4 read rows 0, 0, 1, 2, 2.
        const auto *in = reinterpret_cast<const QRgb *>(
            image.constScanLine(std::clamp(y - margin, 0, image.height() - 1)));
        auto *row = reinterpret_cast<QRgb *>(out.scanLine(y));
        std::fill_n(row, margin, in[0]);
        std::copy_n(in, image.width(), row + margin);
        std::fill_n(row + margin + image.width(), margin, in[image.width() - 1]);
    }
    return out;
}

} // namespace

ScaledImageCache::ScaledImageCache(int maxEntries, qint64 maxBytes)
    : m_maxEntries(std::max(maxEntries, 1)), m_maxBytes(maxBytes)
{}

QSize ScaledImageCache::bucketFor(QSize imageSize, QSizeF drawnSize)
{
    if (imageSize.isEmpty() || !(drawnSize.width() > 0.0) || !(drawnSize.height() > 0.0))
        return imageSize;
    // The larger ratio decides, so the copy is large enough on both axes. A 1000 x 2000 image
    // drawn at 300 x 500 gives 0.3; its log2 is about -1.74, rounded up to quarters -1.5, so the
    // bucket is about 0.354 and the copy 354 x 707.
    const double scale =
        std::max(drawnSize.width() / imageSize.width(), drawnSize.height() / imageSize.height());
    const double bucket = std::exp2(std::ceil(std::log2(scale) * kBucketsPerOctave) / kBucketsPerOctave);
    // Tested after rounding up, so the largest copy has scale 2^-0.75, about 0.595: a drawing at
    // 0.62 rounds up to 0.707 and gets the image itself.
    if (bucket >= kKeepScale)
        return imageSize;
    return QSize(std::max(1, int(std::lround(imageSize.width() * bucket))),
                 std::max(1, int(std::lround(imageSize.height() * bucket))));
}

QImage ScaledImageCache::scaled(const QImage &image, QSizeF drawnSize)
{
    const QSize size = bucketFor(image.size(), drawnSize);
    if (size == image.size())
        return image;
    return lookUp(image, size, false);
}

QImage ScaledImageCache::texture(const QImage &image, QSizeF drawnSize)
{
    if (image.isNull())
        return image;
    // Even at full size a texture goes through lookUp, since the border needs a copy.
    return lookUp(image, bucketFor(image.size(), drawnSize), true);
}

QImage ScaledImageCache::lookUp(const QImage &image, QSize size, bool padded)
{
    // cacheKey changes when the image is modified, so copies of its old content no longer match
    // and simply age out.
    const Entry wanted{image.cacheKey(), size, padded, {}};
    {
        QMutexLocker lock(&m_mutex);
        const auto found = std::find_if(m_entries.begin(), m_entries.end(),
                                        [&](const Entry &e) { return e.sameAs(wanted); });
        if (found != m_entries.end()) {
            // splice relinks the node without invalidating `found`, so it can still be read on the
            // next line.
            m_entries.splice(m_entries.begin(), m_entries, found);
            return found->image;
        }
    }
    // Made outside the lock: other threads keep drawing meanwhile. Two
    // threads may both make the same copy once; the second is dropped.
    // When shrinking, SmoothTransformation averages the covered area.
    QImage copy = image.convertToFormat(drawableFormat(image));
    if (size != image.size())
        copy = copy.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    if (padded)
        copy = withRepeatedEdge(copy, kTextureMargin);
    Entry entry = wanted;
    entry.image = copy;
    insert(std::move(entry));
    return copy;
}

void ScaledImageCache::insert(Entry entry)
{
    QMutexLocker lock(&m_mutex);
    const bool present = std::any_of(m_entries.begin(), m_entries.end(), [&](const Entry &e) {
        return e.key == entry.key && e.size == entry.size;
    });
    if (present)
        return;
    m_bytes += entry.image.sizeInBytes();
    m_entries.push_front(std::move(entry));
    // The newest entry stays even if it alone exceeds the byte limit.
    while (m_entries.size() > 1 && (int(m_entries.size()) > m_maxEntries || m_bytes > m_maxBytes)) {
        m_bytes -= m_entries.back().image.sizeInBytes();
        m_entries.pop_back();
    }
}

int ScaledImageCache::entryCount() const
{
    QMutexLocker lock(&m_mutex);
    return int(m_entries.size());
}

void ScaledImageCache::clear()
{
    QMutexLocker lock(&m_mutex);
    m_entries.clear();
    m_bytes = 0;
}

// A lookUp that is already making a copy of this image can still insert it afterwards.
void ScaledImageCache::forget(qint64 imageKey)
{
    QMutexLocker lock(&m_mutex);
    m_entries.remove_if([this, imageKey](const Entry &entry) {
        if (entry.key != imageKey)
            return false;
        m_bytes -= entry.image.sizeInBytes();
        return true;
    });
}

ScaledImageCache &ScaledImageCache::shared()
{
    static ScaledImageCache cache;
    return cache;
}

QImage prescaledImage(const QImage &image, QSizeF drawnDevicePixels)
{
    return ScaledImageCache::shared().scaled(image, drawnDevicePixels);
}

} // namespace vellumo
