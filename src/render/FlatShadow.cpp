#include "render/FlatShadow.h"

#include "render/DeviceSpace.h"
#include "render/FlatLayer.h"
#include "render/GaussianBlur.h"
#include "render/ScratchImage.h"

#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>

namespace vellumo {

namespace {

// A shadow is blurred with at least this many reduced pixels of sigma; the
// bilinear mapping of so smooth a mask is exact to a fraction of a level.
constexpr double kLeastReducedSigma = 2.0;
constexpr int kMostReduction = 8;

// x * y / 255, rounded, for x and y up to 255.
inline int mul255(int x, int y)
{
    const int t = x * y + 128;
    return (t + (t >> 8)) >> 8;
}

// Adds `layer` (its mask times `alpha`, 0 to 255) over `total`, as drawing
// one shadow over the other would.
void combine(QImage &total, const QImage &layer, int alpha)
{
    for (int y = 0; y < total.height(); ++y) {
        uchar *t = total.scanLine(y);
        const uchar *m = layer.constScanLine(y);
        for (int x = 0; x < total.width(); ++x) {
            const int a = mul255(m[x], alpha);
            t[x] = uchar(t[x] + a - mul255(t[x], a));
        }
    }
}

} // namespace

void drawFlatShadows(QPainter &painter, const QPainterPath &path, std::span<const ShadowLayer> layers,
                     const QRectF &covered)
{
    if (path.isEmpty() || layers.empty())
        return;
    const QRectF shape = path.boundingRect();
    QRectF bounds;
    double leastSigma = -1;
    for (const ShadowLayer &layer : layers) {
        const double reach = kBlurReach * std::max(layer.sigma, 0.0);
        bounds |= shape.translated(layer.offset).adjusted(-reach, -reach, reach, reach);
        if (layer.sigma > 0 && (leastSigma < 0 || layer.sigma < leastSigma))
            leastSigma = layer.sigma;
    }
    const QSizeF device = FlatLayer::deviceScale(painter, shape);
    const double deviceUnit = std::max(device.width(), device.height());
    int reduction = 1;
    while (reduction < kMostReduction && leastSigma * deviceUnit / (2 * reduction) >= kLeastReducedSigma)
        reduction *= 2;
    const double k = deviceUnit / reduction; // mask pixels per user unit
    // One empty pixel around the mask: the mapping stops at its outer centres.
    const QTransform toMask = QTransform::fromTranslate(-bounds.left(), -bounds.top()) *
                              QTransform::fromScale(k, k) * QTransform::fromTranslate(1, 1);
    const QSize size(int(std::ceil(bounds.width() * k)) + 2, int(std::ceil(bounds.height() * k)) + 2);
    if (size.width() > 1 << 14 || size.height() > 1 << 14)
        return;

    ScratchImage total(size, QImage::Format_Alpha8);
    for (const ShadowLayer &layer : layers) {
        if (!(layer.alpha > 0))
            continue;
        ScratchImage mask(size, QImage::Format_Alpha8);
        {
            QPainter maskPainter(&mask.image());
            maskPainter.setRenderHint(QPainter::Antialiasing);
            maskPainter.setTransform(QTransform::fromTranslate(layer.offset.x(), layer.offset.y()) * toMask);
            maskPainter.fillPath(path, Qt::black);
        }
        gaussianBlur(mask.image(), std::max(layer.sigma, 0.0) * k, BlurEdges::transparent,
                     BlurPath::fullResolution);
        combine(total.image(), mask.image(), int(std::lround(std::min(layer.alpha, 1.0) * 255)));
    }
    drawWarped(painter, total.image(), toMask.inverted(), toMask.mapRect(covered));
}

} // namespace vellumo
