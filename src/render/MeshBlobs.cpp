/*
 * Computes the blobs pixel by pixel into a temporary image the size of the layer's device, then
 * draws that image onto the layer in one step. Each pixel is mapped back to user units, where the
 * blobs are defined, and gathers a weighted colour sum and a combined coverage from those that
 * reach it. The work grows with the pixel count times the number of blobs.
 */
#include "render/MeshBlobs.h"

#include "render/DeviceSpace.h"
#include "render/PainterStateGuard.h"

#include <QImage>
#include <QPaintDevice>
#include <QPainter>
#include <QRgba64>
#include <QTransform>

#include <algorithm>
#include <cmath>

namespace vellumo {

namespace {

// A blob's alpha at its centre.
constexpr double kBlobAlpha = 0.85;

struct Mix {
    double r = 0, g = 0, b = 0; // colour sums weighted by strength
    double strength = 0;
    double clear = 1; // the share of the ground that no blob covers
};

} // namespace

void drawMeshBlobs(QPainter &layer, const QList<MeshBlob> &blobs)
{
    const QPaintDevice *device = layer.device();
    if (device == nullptr || blobs.isEmpty() || device->width() <= 0 || device->height() <= 0)
        return;
    bool invertible = false;
    const QTransform toUser = layer.deviceTransform().inverted(&invertible);
    if (!invertible)
        return;

    // On a deep layer the blend keeps 16 bits a channel, to be dithered later.
    const bool deep = paintsDeep(layer);
    QImage blend(device->width(), device->height(),
                 deep ? QImage::Format_RGBA64_Premultiplied : QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < blend.height(); ++y) {
        // Both pointers address the same row; only the one that matches the image's format is
        // written through.
        auto *line = reinterpret_cast<QRgb *>(blend.scanLine(y));
        auto *deepLine = reinterpret_cast<QRgba64 *>(blend.scanLine(y));
        for (int x = 0; x < blend.width(); ++x) {
            // Samples at the pixel's centre. On a layer scaled by 1/2, pixel 10 stands for user
            // coordinate 10.5 / 0.5 = 21.
            const QPointF p = toUser.map(QPointF(x + 0.5, y + 0.5));
            Mix mix;
            for (const MeshBlob &blob : blobs) {
                const double distance = std::hypot(p.x() - blob.centre.x(), p.y() - blob.centre.y());
                // Written as a negation so that a NaN radius is skipped along with zero and
                // negative ones, before the division by it.
                if (!(blob.radius > 0) || distance >= blob.radius)
                    continue;
                const double w = kBlobAlpha * (1.0 - distance / blob.radius);
                mix.r += w * blob.color.r();
                mix.g += w * blob.color.g();
                mix.b += w * blob.color.b();
                mix.strength += w;
                // Two blobs at half their radius each have w = 0.425, leaving 0.575 * 0.575 = 0.33
                // clear, so alpha is 0.67 and not the sum 0.85.
                mix.clear *= 1.0 - w;
            }
            // A new QImage's pixels are uninitialised, so an unreached pixel must be written as
            // transparent; this also keeps a zero strength out of the divisions below.
            if (mix.strength <= 0) {
                if (deep)
                    deepLine[x] = QRgba64::fromRgba64(0);
                else
                    line[x] = 0;
                continue;
            }
            const double alpha = 1.0 - mix.clear;
            if (deep) {
                const auto channel = [&](double sum) {
                    return quint16(std::clamp(std::lround(sum / mix.strength * alpha * 65535.0), 0L, 65535L));
                };
                deepLine[x] =
                    QRgba64::fromRgba64(channel(mix.r), channel(mix.g), channel(mix.b),
                                        quint16(std::clamp(std::lround(alpha * 65535.0), 0L, 65535L)));
                continue;
            }
            // Dividing by the strength gives the mean colour, and alpha premultiplies it. One pure
            // red blob at w = 0.425 gives red 108 and alpha 108.
            const auto channel = [&](double sum) {
                return std::clamp(int(std::lround(sum / mix.strength * alpha * 255.0)), 0, 255);
            };
            line[x] = qRgba(channel(mix.r), channel(mix.g), channel(mix.b),
                            std::clamp(int(std::lround(alpha * 255.0)), 0, 255));
        }
    }

    PainterStateGuard guard(layer);
    // The blend is already in device pixels, so the layer's transform must not be applied to it a
    // second time.
    layer.resetTransform();
    layer.setCompositionMode(QPainter::CompositionMode_SourceOver);
    layer.drawImage(QPointF(0, 0), blend);
}

} // namespace vellumo
