#pragma once

#include <QImage>
#include <QMutex>
#include <QSize>

#include <list>

namespace vellumo {

// Area-averaged smaller copies of images that are drawn much smaller than
// they are. Bilinear sampling has no mipmaps, so fine detail aliases once an
// image shrinks by more than about 1.5x; a copy at about the drawn size avoids
// that. Copies are kept per image (QImage::cacheKey) and size bucket, the
// least recently used going first. Safe to use from several threads.
class ScaledImageCache final {
public:
    explicit ScaledImageCache(int maxEntries = 8, qint64 maxBytes = 128LL << 20);

    ScaledImageCache(const ScaledImageCache &) = delete;
    ScaledImageCache &operator=(const ScaledImageCache &) = delete;

    // `image` itself when it is drawn at about 2/3 of its size or more;
    // otherwise a copy at the size bucketFor picks.
    QImage scaled(const QImage &image, QSizeF drawnSize);

    // Like scaled(), with a border of kTextureMargin pixels that repeat the
    // edge: a texture brush wraps around, and sampling near the image's edge
    // would otherwise blend in the opposite edge.
    QImage texture(const QImage &image, QSizeF drawnSize);
    static constexpr int kTextureMargin = 1;

    // The size of the copy drawn at `drawnSize` uses, or `imageSize` when the
    // image serves as it is. Buckets are a quarter octave apart and round up,
    // so the final bilinear step shrinks by less than 19 %.
    static QSize bucketFor(QSize imageSize, QSizeF drawnSize);

    int entryCount() const;
    void clear();
    // Drops the copies of the image with this cacheKey: a drawing that knows
    // it will not draw the image again frees their memory at once.
    void forget(qint64 imageKey);

    // The cache the painters share.
    static ScaledImageCache &shared();

private:
    struct Entry {
        qint64 key = 0;
        QSize size;
        bool padded = false;
        QImage image;

        bool sameAs(const Entry &other) const
        {
            return key == other.key && size == other.size && padded == other.padded;
        }
    };

    QImage lookUp(const QImage &image, QSize size, bool padded);
    void insert(Entry entry);

    mutable QMutex m_mutex;
    std::list<Entry> m_entries; // most recently used first
    qint64 m_bytes = 0;
    int m_maxEntries;
    qint64 m_maxBytes;
};

// ScaledImageCache::shared().scaled(image, drawnDevicePixels).
QImage prescaledImage(const QImage &image, QSizeF drawnDevicePixels);

} // namespace vellumo
