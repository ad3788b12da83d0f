#include "render/ShadowMask.h"

#include "render/DeviceSpace.h"
#include "render/GaussianBlur.h"
#include "render/PainterStateGuard.h"
#include "render/ScratchImage.h"

#include <QColor>
#include <QPainter>
#include <QPainterPath>

#include <cmath>
#include <cstdint>

namespace vellumo {

namespace {

// Blurred content further than this many sigmas from a pixel adds nothing
// visible to it.
constexpr double kBlurReach = 3.0;

// The blurred mask as premultiplied `color` x coverage.
void tint(const QImage &mask, QRgb color, QImage &out)
{
    const std::uint32_t a = qAlpha(color);
    const std::uint32_t r = qRed(color) * a;
    const std::uint32_t g = qGreen(color) * a;
    const std::uint32_t b = qBlue(color) * a;
    for (int y = 0; y < mask.height(); ++y) {
        const uchar *in = mask.constScanLine(y);
        auto *px = reinterpret_cast<QRgb *>(out.scanLine(y));
        for (int x = 0; x < mask.width(); ++x) {
            const std::uint32_t m = in[x];
            // (v * m + 32512) / 65025 rounds v * m / 255^2.
            px[x] = qRgba(int((r * m + 32512) / 65025), int((g * m + 32512) / 65025),
                          int((b * m + 32512) / 65025), int((a * m + 127) / 255));
        }
    }
}

} // namespace

void drawShadowMask(QPainter &painter, const QPainterPath &path, double sigma, const QColor &color,
                    QPointF offset)
{
    if (path.isEmpty() || color.alpha() == 0)
        return;
    const QTransform toDevice = QTransform::fromTranslate(offset.x(), offset.y()) * painter.deviceTransform();
    const double deviceSigma = std::max(sigma, 0.0) * deviceScaleAt(toDevice, path.boundingRect().center());
    const int reach = int(std::ceil(kBlurReach * deviceSigma)) + 1;

    // Only shape within reach of a visible pixel matters; the rest stays out
    // of the mask.
    const QRect visible = deviceClipBounds(painter);
    const QRect shape = toDevice.map(path).boundingRect().toAlignedRect();
    const QRect area =
        shape.adjusted(-reach, -reach, reach, reach) & visible.adjusted(-reach, -reach, reach, reach);
    if (area.isEmpty() || (area & visible).isEmpty())
        return;

    ScratchImage mask(area.size(), QImage::Format_Alpha8);
    {
        QPainter maskPainter(&mask.image());
        maskPainter.setRenderHint(QPainter::Antialiasing);
        maskPainter.setTransform(toDevice * QTransform::fromTranslate(-area.x(), -area.y()));
        maskPainter.fillPath(path, Qt::black);
    }
    gaussianBlur(mask.image(), deviceSigma, BlurEdges::Transparent);

    PainterStateGuard guard(painter);
    painter.setWorldTransform(deviceCompositingTransform(painter));
    const QRgb rgba = color.rgba();
    if ((rgba & 0x00FFFFFF) == 0) {
        // An Alpha8 image draws as black x alpha: no colour pass needed.
        painter.setOpacity(painter.opacity() * color.alphaF());
        painter.drawImage(area.topLeft(), mask.image());
        return;
    }
    ScratchImage tinted(area.size(), QImage::Format_ARGB32_Premultiplied);
    tint(mask.image(), rgba, tinted.image());
    painter.drawImage(area.topLeft(), tinted.image());
}

} // namespace vellumo
