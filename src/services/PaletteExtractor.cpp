/*
 * Picks a handful of distinct, prominent colours from an image. The image is shrunk to a small
 * fixed grid, its pixels are grouped into coarse colour buckets, and each bucket's average colour
 * gets a score. A greedy pass then walks the candidates from the best score down and keeps those
 * far enough from the colours already kept. No state outlives a call.
 */
#include "services/PaletteExtractor.h"

#include <QImage>

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

namespace vellumo::PaletteExtractor {

namespace {

constexpr int kReducedSide = 64;
constexpr int kMinAlpha = 128;
constexpr int kBucketCount = 4096;
constexpr double kMinLightness = 0.1;
constexpr double kMaxLightness = 0.93;
constexpr double kSaturationWeight = 2.2;
constexpr double kSaturationFloor = 0.3;
constexpr double kMinDistance = 0.22;
constexpr qsizetype kMaxColors = 5;

// Each channel must lie in 0 to 255: nothing is masked, so a larger value would spill into its
// neighbour.
Color opaque(int r, int g, int b)
{
    return Color(0xFF000000u | (quint32(r) << 16) | (quint32(g) << 8) | quint32(b));
}

// Channel sums, divided by `count` only when scored. A bucket is created for a pixel that is added
// at once, so `count` is never 0 there; 4096 pixels of 255 sum to 1044480, well within int.
struct Bucket {
    int count = 0;
    int red = 0;
    int green = 0;
    int blue = 0;
};

struct PaletteCandidate {
    Color color;
    double sat = 0;
    double score = 0;
};

// Buckets in the order their first pixel was met. `pixels` are premultiplied.
std::vector<Bucket> bucketPixels(const QImage &pixels)
{
    // Maps a colour key to its index in `buckets`, -1 while no pixel has had that key.
    std::array<int, kBucketCount> slot;
    slot.fill(-1);
    std::vector<Bucket> buckets;
    for (int y = 0; y < pixels.height(); ++y) {
        // Reading QRgb needs 32 bits a pixel, which is why extractPalette converts other formats
        // first.
        const auto *line = reinterpret_cast<const QRgb *>(pixels.constScanLine(y));
        for (int x = 0; x < pixels.width(); ++x) {
            const QRgb p = line[x];
            if (qAlpha(p) < kMinAlpha)
                continue;
            const int r = qRed(p);
            const int g = qGreen(p);
            const int b = qBlue(p);
            // Four bits a channel: (200, 100, 50) gives 12 * 256 + 6 * 16 + 3 = 3171, and white
            // gives 4095, the last slot.
            const int key = (r / 16) * 256 + (g / 16) * 16 + b / 16;
            if (slot[key] < 0) {
                slot[key] = int(buckets.size());
                buckets.emplace_back();
            }
            // Taken only after emplace_back, which may move the buckets.
            Bucket &bucket = buckets[size_t(slot[key])];
            ++bucket.count;
            bucket.red += r;
            bucket.green += g;
            bucket.blue += b;
        }
    }
    return buckets;
}

// Near-black and near-white buckets do not count.
std::vector<PaletteCandidate> scoreBuckets(const std::vector<Bucket> &buckets)
{
    std::vector<PaletteCandidate> candidates;
    for (const Bucket &bucket : buckets) {
        const Color color =
            opaque(bucket.red / bucket.count, bucket.green / bucket.count, bucket.blue / bucket.count);
        const double lightness = color.hslLightness();
        if (lightness < kMinLightness || lightness > kMaxLightness)
            continue;
        const double saturation = color.hslSaturation();
        // The floor keeps greys in play, yet colour outweighs area: at lightness 0.5, 1000 grey
        // pixels score 300 and 200 fully saturated ones 500. At lightness 0.9 the last factor cuts
        // a score to 0.6 of that.
        const double score = bucket.count * (kSaturationWeight * saturation + kSaturationFloor) *
                             (1 - std::abs(lightness - 0.5));
        candidates.push_back({color, saturation, score});
    }
    return candidates;
}

} // namespace

ExtractedPalette extractPalette(const QImage &image)
{
    if (image.isNull())
        return QList<Color>();

    // Premultiplied pixels, so a translucent pixel counts with its colour
    // darkened by its alpha. Smooth scaling averages the source area behind
    // each of the 64 x 64 pixels.
    const QImage source = image.format() == QImage::Format_RGB32
                              ? image
                              : image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    const QImage reduced = source.isNull() ? QImage()
                                           : source.scaled(kReducedSide, kReducedSide, Qt::IgnoreAspectRatio,
                                                           Qt::SmoothTransformation);
    // Catches a failed conversion as well as a failed scaling.
    if (reduced.isNull())
        return Problem{QStringLiteral("Could not reduce a %1 x %2 image to read its colours")
                           .arg(image.width())
                           .arg(image.height()),
                       {}};

    const std::vector<Bucket> buckets = bucketPixels(reduced);
    std::vector<PaletteCandidate> candidates = scoreBuckets(buckets);
    // Stable, so equal scores keep the order in which their buckets were first met, and the same
    // pixels give the same list.
    std::stable_sort(candidates.begin(), candidates.end(),
                     [](const PaletteCandidate &a, const PaletteCandidate &b) { return a.score > b.score; });

    QList<Color> colors;
    for (const PaletteCandidate &candidate : candidates) {
        if (colors.size() == kMaxColors)
            break;
        // True for an empty list, so the best candidate is always taken. Later ones are measured
        // against every colour kept, and fewer than five may remain.
        const bool distinct = std::all_of(colors.cbegin(), colors.cend(), [&](Color chosen) {
            return distance(candidate.color, chosen) > kMinDistance;
        });
        if (distinct)
            colors.append(candidate.color);
    }
    return colors;
}

double distance(Color a, Color b)
{
    const double dr = a.r() - b.r();
    const double dg = a.g() - b.g();
    const double db = a.b() - b.b();
    // The weights add up to 1. A difference of 0.4 in red alone gives about 0.219, just too close
    // for extractPalette to keep both colours; the same difference in green gives about 0.307.
    return std::sqrt(0.3 * dr * dr + 0.59 * dg * dg + 0.11 * db * db);
}

} // namespace vellumo::PaletteExtractor
