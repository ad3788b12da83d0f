/*
 * Tests the cache of shrunken image copies: how a drawn size is rounded to a bucket, when the
 * image itself is returned, and which copies are kept or dropped. Entry counts show what is
 * stored, and QImage cache keys show whether two results share the same pixels. Many tests draw at
 * a quarter of the image size, which is a bucket of its own, so the copy has exactly the size
 * asked for.
 */
#include "render/ScaledImageCache.h"

#include <gtest/gtest.h>

#include <cmath>
#include <thread>
#include <vector>

namespace vellumo {
namespace {

// Format_RGB32 takes 4 bytes per pixel, which the byte budgets below count on: 200 x 150 x 4 = 120
// 000.
QImage filled(QSize size, QColor color)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(color);
    return image;
}

struct BucketCase {
    QSizeF drawn;
    QSize expected;
};

TEST(ScaledImageCache, BucketsRoundUpToQuarterOctaves)
{
    const QSize image(1200, 2600);
    // Buckets are powers of 2^(-1/4): 1, 0.84, 0.71, 0.59, 0.5 and so on, and from 0.71 up the
    // image itself serves. For 360 x 500 the ratios are 0.3 and 0.19; 0.3 lies just above 0.297,
    // so it rounds up to 0.354, which gives 424 x 919.
    const BucketCase cases[] = {
        {{1200, 2600}, {1200, 2600}}, // drawn at full size
        {{850, 1842}, {1200, 2600}},  // about 0.71: no copy
        {{780, 1690}, {1200, 2600}},  // 0.65 would round up to 0.71: no copy either
        {{600, 1300}, {600, 1300}},   // exactly half
        {{540, 1170}, {600, 1300}},   // 0.45 rounds up to 0.5
        {{360, 500}, {424, 919}},     // the larger ratio (0.3) decides: 2^-1.75
        {{0, 0}, {1200, 2600}},       // nothing drawn: no copy
    };
    for (const BucketCase &c : cases)
        EXPECT_EQ(ScaledImageCache::bucketFor(image, c.drawn), c.expected) << c.drawn.width();
}

// The platform fact the cache relies on: a smooth shrink averages the area,
// where a fast one picks single pixels.
TEST(ScaledImageCache, SmoothShrinkingAveragesTheArea)
{
    QImage stripes(300, 30, QImage::Format_RGB32);
    for (int y = 0; y < stripes.height(); ++y)
        for (int x = 0; x < stripes.width(); ++x)
            stripes.setPixel(x, y, x % 3 ? qRgb(255, 255, 255) : qRgb(0, 0, 0));

    const QImage smooth = stripes.scaled(100, 10, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    const QImage fast = stripes.scaled(100, 10, Qt::IgnoreAspectRatio, Qt::FastTransformation);

    // Each target pixel covers one black and two white columns, so its mean is 510 / 3 = 170. The
    // outermost columns are left out.
    for (int x = 1; x < 99; ++x)
        EXPECT_NEAR(qGreen(smooth.pixel(x, 5)), 170, 3) << x;
    EXPECT_TRUE(qGreen(fast.pixel(50, 5)) == 0 || qGreen(fast.pixel(50, 5)) == 255);
}

TEST(ScaledImageCache, ReturnsTheImageItselfWhenDrawnNearlyFullSize)
{
    ScaledImageCache cache;
    const QImage image = filled({400, 300}, Qt::red);

    // 300 / 400 is 0.75, above the 0.71 limit, so no copy is made and nothing is stored.
    const QImage result = cache.scaled(image, QSizeF(300, 225));

    EXPECT_EQ(result.cacheKey(), image.cacheKey());
    EXPECT_EQ(cache.entryCount(), 0);
}

TEST(ScaledImageCache, KeepsOneCopyPerImageAndBucket)
{
    ScaledImageCache cache;
    const QImage image = filled({400, 300}, Qt::red);

    const QImage first = cache.scaled(image, QSizeF(100, 75));
    // 98 / 400 = 0.245 rounds up to 0.25, the bucket of the first call. The next call has 0.375,
    // which rounds up to 0.42 and needs a second copy.
    const QImage again = cache.scaled(image, QSizeF(98, 73));
    const QImage other = cache.scaled(image, QSizeF(150, 112));

    EXPECT_EQ(first.size(), QSize(100, 75));
    EXPECT_EQ(again.cacheKey(), first.cacheKey());
    EXPECT_NE(other.cacheKey(), first.cacheKey());
    EXPECT_EQ(cache.entryCount(), 2);
}

TEST(ScaledImageCache, ChangedImageGetsAFreshCopy)
{
    ScaledImageCache cache;
    QImage image = filled({400, 300}, Qt::red);
    const QImage before = cache.scaled(image, QSizeF(100, 75));

    // Changing the pixels gives the image a new cache key, so the red copy can no longer answer
    // for it.
    image.fill(Qt::blue);
    const QImage after = cache.scaled(image, QSizeF(100, 75));

    EXPECT_EQ(before.pixel(50, 30), qRgb(255, 0, 0));
    EXPECT_EQ(after.pixel(50, 30), qRgb(0, 0, 255));
}

TEST(ScaledImageCache, DropsTheLeastRecentlyUsedCopyFirst)
{
    ScaledImageCache cache(2);
    const QImage a = filled({400, 300}, Qt::red);
    const QImage b = filled({400, 300}, Qt::green);
    const QImage c = filled({400, 300}, Qt::blue);
    const qint64 aKey = cache.scaled(a, QSizeF(100, 75)).cacheKey();
    const qint64 bKey = cache.scaled(b, QSizeF(100, 75)).cacheKey();

    // Using a again leaves b as the oldest entry, so storing c pushes b out.
    cache.scaled(a, QSizeF(100, 75));
    cache.scaled(c, QSizeF(100, 75));

    EXPECT_EQ(cache.entryCount(), 2);
    EXPECT_EQ(cache.scaled(a, QSizeF(100, 75)).cacheKey(), aKey);
    // b is asked for last, since fetching it stores a new copy and pushes another one out.
    EXPECT_NE(cache.scaled(b, QSizeF(100, 75)).cacheKey(), bKey);
}

TEST(ScaledImageCache, StaysWithinItsByteBudget)
{
    // Each 200 x 150 copy takes 120 000 bytes.
    ScaledImageCache cache(100, 250'000);
    std::vector<QImage> images;
    for (int i = 0; i < 5; ++i)
        images.push_back(filled({800, 600}, QColor(i * 40, 0, 0)));

    // Two copies take 240 000 bytes and a third would make 360 000, so the byte budget decides
    // here, long before the limit of 100 entries.
    for (const QImage &image : images)
        cache.scaled(image, QSizeF(200, 150));

    EXPECT_EQ(cache.entryCount(), 2);
}

TEST(ScaledImageCache, ForgetDropsEveryCopyOfOneImageAndFreesItsBytes)
{
    // Room for two 200 x 150 copies (120 000 bytes each), no more.
    ScaledImageCache cache(100, 250'000);
    const QImage dropped = filled({800, 600}, Qt::red);
    const QImage kept = filled({800, 600}, Qt::blue);
    cache.scaled(dropped, QSizeF(200, 150));
    // The plain copy and the texture are both stored for this image, and forget has to remove
    // both.
    cache.texture(dropped, QSizeF(200, 150));

    cache.forget(dropped.cacheKey());
    // Read now, because the calls below fill the cache again.
    const int left = cache.entryCount();
    const QImage keptCopy = cache.scaled(kept, QSizeF(200, 150));
    const QImage second = filled({800, 600}, Qt::green);
    // If forget left the old bytes in the sum, this copy would push out the kept one. The count of
    // 2 and the unchanged key show that it does not.
    cache.scaled(second, QSizeF(200, 150));

    EXPECT_EQ(left, 0);
    EXPECT_EQ(cache.entryCount(), 2);
    EXPECT_EQ(cache.scaled(kept, QSizeF(200, 150)).cacheKey(), keptCopy.cacheKey());
}

TEST(ScaledImageCache, TextureRepeatsTheEdgeAroundTheCopy)
{
    ScaledImageCache cache;
    QImage image = filled({40, 30}, Qt::red);
    // One blue corner pixel shows which source pixel the margin repeats. Drawn at full size, the
    // image is not shrunk, so its pixel (0, 0) lands at (m, m).
    image.setPixel(0, 0, qRgb(0, 0, 255));

    const QImage texture = cache.texture(image, QSizeF(40, 30));

    const int m = ScaledImageCache::kTextureMargin;
    ASSERT_EQ(texture.size(), QSize(40 + 2 * m, 30 + 2 * m));
    EXPECT_EQ(texture.pixel(0, 0), qRgb(0, 0, 255));
    EXPECT_EQ(texture.pixel(m, m), qRgb(0, 0, 255));
    EXPECT_EQ(texture.pixel(texture.width() - 1, texture.height() - 1), qRgb(255, 0, 0));
}

TEST(ScaledImageCache, ServesSeveralThreadsAtOnce)
{
    // Six images compete for three places, so copies are dropped and made again while the threads
    // run.
    ScaledImageCache cache(3);
    std::vector<QImage> images;
    for (int i = 0; i < 6; ++i)
        images.push_back(filled({300 + i, 200}, QColor(0, i * 40, 0)));
    // Each thread writes only its own slot, and the slots are read after the joins, so no lock is
    // needed.
    std::vector<int> wrong(4, 0);

    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t)
        threads.emplace_back([&, t] {
            for (int i = 0; i < 200; ++i) {
                const QImage &image = images[std::size_t((i + t) % 6)];
                const QImage copy = cache.scaled(image, QSizeF(image.width() / 3.0, 66));
                // The images have a single colour, so shrinking must not change the pixel; a
                // difference means that a thread got the copy of another image.
                wrong[std::size_t(t)] += copy.pixel(10, 10) != image.pixel(10, 10);
            }
        });
    for (std::thread &thread : threads)
        thread.join();

    EXPECT_EQ(wrong, std::vector<int>(4, 0));
    EXPECT_LE(cache.entryCount(), 3);
}

} // namespace
} // namespace vellumo
