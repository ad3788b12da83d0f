/*
 * Shows a template set as a row of small page previews inside a StripCard box. The constructor and
 * setPage restyle the given page into one scene per preview, and paintContent has each
 * ScenePreview render its scene at device resolution. The scenes, the screenshot and the canvas
 * size are kept, so a repaint needs no restyling.
 */
#include "ui/parts/SetCard.h"

#include "services/SetStyler.h"

#include <QPainter>
#include <QPainterPath>

#include <cmath>

namespace vellumo {

namespace {

// Keeps a size that is a whole number of device pixels from losing one to
// rounding.
constexpr double kPixelSlack = 1e-6;

// Three previews, two gaps and the inset on both sides: 3 * 34 + 2 * 2 + 2 * 4 = 114 wide, and 74
// + 8 = 82 high.
QSizeF boxSize()
{
    const double count = SetCard::kPreviewCount;
    return QSizeF(count * SetCard::kPreviewSize.width() + (count - 1) * SetCard::kPreviewGap +
                      2 * SetCard::kInset,
                  SetCard::kPreviewSize.height() + 2 * SetCard::kInset);
}

} // namespace

SetCard::SetCard(const TemplateSet &set, const Scene &page, QSizeF canvasSize, const QImage &image,
                 bool selected, QWidget *parent)
    : StripCard(set.name, boxSize(), selected, parent), m_set(set), m_canvasSize(canvasSize), m_image(image)
{
    setAccessibleName(QStringLiteral("%1 template set. %2").arg(set.name, set.description));
    restyle(page);
}

void SetCard::setPage(const Scene &page, QSizeF canvasSize, const QImage &image)
{
    m_canvasSize = canvasSize;
    m_image = image;
    restyle(page);
    update();
}

void SetCard::restyle(const Scene &page)
{
    for (int i = 0; i < kPreviewCount; ++i)
        m_pages[size_t(i)] = styleWithSet(page, m_set, i, false);
}

QRectF SetCard::previewBox(int index) const
{
    const QRectF box = boxRect();
    // Each step is a preview plus a gap, 36, so the previews start 4, 40 and 76 from the box's
    // left.
    return QRectF(
        QPointF(box.left() + kInset + index * (kPreviewSize.width() + kPreviewGap), box.top() + kInset),
        kPreviewSize);
}

int SetCard::paintCount() const
{
    int count = 0;
    for (const ScenePreview &preview : m_previews)
        count += preview.paintCount();
    return count;
}

void SetCard::invalidatePreviews()
{
    for (ScenePreview &preview : m_previews)
        preview.invalidate();
    update();
}

void SetCard::paintContent(QPainter &painter, const QRectF &)
{
    // Each preview is drawn at the device pixels it covers and placed on
    // whole pixels, so nothing is resampled on the way to the screen.
    const double dpr = devicePixelRatioF();
    const QImage *image = m_image.isNull() ? nullptr : &m_image;
    // Cancels the device pixel ratio, so that from here on one painter unit is one device pixel.
    painter.scale(1 / dpr, 1 / dpr);
    painter.setRenderHint(QPainter::Antialiasing);
    for (int i = 0; i < kPreviewCount; ++i) {
        const QRectF slot = previewBox(i);
        const QRectF pixels(slot.topLeft() * dpr, slot.size() * dpr);
        // Rounds down to stay inside the slot. At a ratio of 1.5 the slot is 51 by 111; a product
        // just under 51 would drop to 50 without the slack.
        const QSize bounds(int(std::floor(pixels.width() + kPixelSlack)),
                           int(std::floor(pixels.height() + kPixelSlack)));
        const QImage &page = m_previews[size_t(i)].render(m_pages[size_t(i)], image, m_canvasSize, bounds);
        if (page.isNull())
            continue;
        // A page smaller than its bounds is centred in whole pixels: 49 wide in 51 leaves 1 on
        // each side.
        const QPoint origin(int(std::lround(pixels.left())) + (bounds.width() - page.width()) / 2,
                            int(std::lround(pixels.top())) + (bounds.height() - page.height()) / 2);
        // One antialiased fill: a clip would leave the corners jagged.
        const double radius = kPreviewRadius * dpr;
        QPainterPath path;
        path.addRoundedRect(QRectF(origin, page.size()), radius, radius);
        QBrush brush(page);
        // A texture brush starts at the painter's origin, so it is moved to where the page's path
        // begins.
        brush.setTransform(QTransform::fromTranslate(origin.x(), origin.y()));
        painter.fillPath(path, brush);
    }
}

} // namespace vellumo
