#include "render/ShadowMask.h"

#include "render/DeviceSpace.h"
#include "render/GaussianBlur.h"
#include "render/PainterStateGuard.h"
#include "render/ScratchImage.h"

#include <QColor>
#include <QPainter>
#include <QPainterPath>
#include <QRegion>

#include <cmath>
#include <cstdint>
#include <list>
#include <mutex>
#include <optional>
#include <vector>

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

// The device pixels wholly inside `rect` (user units) under an upright
// `toDevice`; none when the transform turns or tilts.
QRect wholePixelsInside(const QTransform &toDevice, const QRectF &rect)
{
    if (rect.isEmpty() || toDevice.type() > QTransform::TxScale)
        return {};
    const QRectF mapped = toDevice.mapRect(rect);
    const QPoint topLeft(int(std::ceil(mapped.left())), int(std::ceil(mapped.top())));
    const QPoint bottomRight(int(std::floor(mapped.right())) - 1, int(std::floor(mapped.bottom())) - 1);
    return QRect(topLeft, bottomRight);
}

// Draws `image` with its top left at `topLeft` (device pixels) except where
// it falls in `hidden`.
void drawAround(QPainter &painter, QPoint topLeft, const QImage &image, const QRect &hidden)
{
    const QRegion shown = QRegion(QRect(topLeft, image.size())).subtracted(hidden);
    for (const QRect &part : shown)
        painter.drawImage(part.topLeft(), image, part.translated(-topLeft));
}

// What a mask depends on: the shape in device pixels, the blur, and the
// part of the device that shows.
struct MaskKey {
    std::vector<double> shape; // x, y and type of each element
    double sigma = 0;
    QRect visible;

    bool operator==(const MaskKey &other) const = default;
};

MaskKey maskKey(const QPainterPath &devicePath, double sigma, QRect visible)
{
    MaskKey key{{}, sigma, visible};
    key.shape.reserve(size_t(devicePath.elementCount()) * 3);
    for (int i = 0; i < devicePath.elementCount(); ++i) {
        const QPainterPath::Element element = devicePath.elementAt(i);
        key.shape.insert(key.shape.end(), {element.x, element.y, double(element.type)});
    }
    return key;
}

// The last few finished masks with where they go. The pages of an export,
// and the frames of an edit that leaves the device where it is, draw the
// same shadow over and over; blurring it again is most of its cost. Safe to
// use from several threads.
class MaskCache {
public:
    struct Mask {
        QImage image; // Alpha8
        QPoint topLeft;
    };

    std::optional<Mask> find(const MaskKey &key)
    {
        const std::lock_guard lock(m_mutex);
        for (auto entry = m_entries.begin(); entry != m_entries.end(); ++entry) {
            if (entry->first == key) {
                m_entries.splice(m_entries.begin(), m_entries, entry);
                return entry->second;
            }
        }
        return std::nullopt;
    }

    void insert(MaskKey key, Mask mask)
    {
        const std::lock_guard lock(m_mutex);
        m_entries.emplace_front(std::move(key), std::move(mask));
        if (m_entries.size() > kEntries)
            m_entries.pop_back();
    }

    static MaskCache &shared()
    {
        static MaskCache cache;
        return cache;
    }

private:
    // A device casts two shadows; two devices on a page make four.
    static constexpr size_t kEntries = 4;

    std::mutex m_mutex;
    std::list<std::pair<MaskKey, Mask>> m_entries; // most recently used first
};

} // namespace

void drawShadowMask(QPainter &painter, const QPainterPath &path, double sigma, const QColor &color,
                    QPointF offset, const QRectF &covered)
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
    const QPainterPath devicePath = toDevice.map(path);
    const QRect shape = alignedDeviceRect(devicePath.boundingRect());
    QRect area =
        shape.adjusted(-reach, -reach, reach, reach) & visible.adjusted(-reach, -reach, reach, reach);
    if (area.isEmpty() || (area & visible).isEmpty())
        return;

    MaskKey key = maskKey(devicePath, deviceSigma, visible);
    std::optional<MaskCache::Mask> cached = MaskCache::shared().find(key);
    if (!cached) {
        // A wide blur is drawn smaller to begin with: rasterising with
        // coverage at 1/factor is the box reduction the blur would make
        // anyway.
        const int factor = blurDownscaleFactor(deviceSigma);
        area.setSize(QSize((area.width() + factor - 1) / factor, (area.height() + factor - 1) / factor) *
                     factor);
        ScratchImage reduced(area.size() / factor, QImage::Format_Alpha8);
        {
            QPainter maskPainter(&reduced.image());
            maskPainter.setRenderHint(QPainter::Antialiasing);
            maskPainter.setTransform(toDevice * QTransform::fromTranslate(-area.x(), -area.y()) *
                                     QTransform::fromScale(1.0 / factor, 1.0 / factor));
            maskPainter.fillPath(path, Qt::black);
        }
        gaussianBlur(reduced.image(), reducedSigma(deviceSigma, factor), BlurEdges::transparent,
                     BlurPath::fullResolution);
        // Only the visible part is enlarged.
        const QRect shown = factor > 1 ? area & visible : area;
        QImage mask;
        if (factor > 1) {
            mask = QImage(shown.size(), QImage::Format_Alpha8);
            mask.fill(0);
            enlargeBilinear(reduced.image(), factor, shown.topLeft() - area.topLeft(), mask);
        } else {
            mask = reduced.image().copy();
        }
        cached = MaskCache::Mask{mask, shown.topLeft()};
        MaskCache::shared().insert(std::move(key), *cached);
    }
    const QImage &mask = cached->image;
    const QPoint topLeft = cached->topLeft;
    const QRect hidden = wholePixelsInside(userToDevice(painter), covered);

    PainterStateGuard guard(painter);
    painter.setWorldTransform(deviceCompositingTransform(painter));
    const QRgb rgba = color.rgba();
    if ((rgba & 0x00FFFFFF) == 0) {
        // An Alpha8 image draws as black x alpha: no colour pass needed.
        painter.setOpacity(painter.opacity() * color.alphaF());
        drawAround(painter, topLeft, mask, hidden);
        return;
    }
    ScratchImage tinted(mask.size(), QImage::Format_ARGB32_Premultiplied);
    tint(mask, rgba, tinted.image());
    drawAround(painter, topLeft, tinted.image(), hidden);
}

} // namespace vellumo
