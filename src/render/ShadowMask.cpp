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
#include <optional>

namespace vellumo {

namespace {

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
    const QTransform toDevice = QTransform::fromTranslate(offset.x(), offset.y()) * userToDevice(painter);
    const QRect visible = deviceClipBounds(painter);
    // A blur wider than the visible area already looks flat; capping it there
    // bounds the mask.
    const double deviceSigma =
        std::min(std::max(sigma, 0.0) * deviceScaleAt(toDevice, path.boundingRect().center()),
                 double(std::max(visible.width(), visible.height())));
    const int reach = int(std::ceil(kBlurReach * deviceSigma)) + 1;

    // Only shape within reach of a visible pixel matters; the rest stays out
    // of the mask.
    const QRect shape = alignedDeviceRect(toDevice.map(path).boundingRect());
    QRect area =
        shape.adjusted(-reach, -reach, reach, reach) & visible.adjusted(-reach, -reach, reach, reach);
    if (area.isEmpty() || (area & visible).isEmpty())
        return;

    // A wide blur is drawn smaller to begin with: rasterising with coverage
    // at 1/factor is the box reduction the blur would make anyway.
    const int factor = blurDownscaleFactor(deviceSigma);
    area.setSize(QSize((area.width() + factor - 1) / factor, (area.height() + factor - 1) / factor) * factor);
    ScratchImage reduced(area.size() / factor, QImage::Format_Alpha8);
    {
        QPainter maskPainter(&reduced.image());
        maskPainter.setRenderHint(QPainter::Antialiasing);
        maskPainter.setTransform(toDevice * QTransform::fromTranslate(-area.x(), -area.y()) *
                                 QTransform::fromScale(1.0 / factor, 1.0 / factor));
        maskPainter.fillPath(path, Qt::black);
    }
    gaussianBlur(reduced.image(), reducedSigma(deviceSigma, factor), BlurEdges::Transparent,
                 BlurPath::FullResolution);
    // Only the visible part is enlarged.
    const QRect shown = factor > 1 ? area & visible : area;
    std::optional<ScratchImage> enlarged;
    if (factor > 1) {
        enlarged.emplace(shown.size(), QImage::Format_Alpha8);
        enlargeBilinear(reduced.image(), factor, shown.topLeft() - area.topLeft(), enlarged->image());
    }
    const QImage &mask = enlarged ? enlarged->image() : reduced.image();

    PainterStateGuard guard(painter);
    painter.setWorldTransform(deviceCompositingTransform(painter));
    const QRgb rgba = color.rgba();
    if ((rgba & 0x00FFFFFF) == 0) {
        // An Alpha8 image draws as black x alpha: no colour pass needed.
        painter.setOpacity(painter.opacity() * color.alphaF());
        painter.drawImage(shown.topLeft(), mask);
        return;
    }
    ScratchImage tinted(shown.size(), QImage::Format_ARGB32_Premultiplied);
    tint(mask, rgba, tinted.image());
    painter.drawImage(shown.topLeft(), tinted.image());
}

} // namespace vellumo
