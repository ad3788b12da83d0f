#include "ui/panels/TemplateCard.h"

#include "state/Edits.h"
#include "ui/design/ControlPaint.h"
#include "ui/design/VT.h"

#include <QPainter>
#include <QPainterPath>

#include <cmath>

namespace vellumo {

namespace {

// Keeps a size that is a whole number of device pixels from losing one to
// rounding.
constexpr double kPixelSlack = 1e-6;

StripCard::Look look()
{
    StripCard::Look look;
    look.radius = VT::radiusSmall;
    look.nameSize = TemplateCard::kNameSize;
    look.restingName = VT::textMuted;
    look.width = TemplateCard::kWidth;
    return look;
}

} // namespace

TemplateCard::TemplateCard(const TemplateSpec &spec, const Scene &page, QSizeF canvasSize,
                           const QImage &image, bool selected, QWidget *parent)
    : StripCard(spec.name, kBoxSize, selected, look(), parent), m_spec(spec), m_page(previewPage(page, spec)),
      m_canvasSize(canvasSize), m_image(image)
{
    setAccessibleName(QStringLiteral("%1 template").arg(spec.name));
}

Scene TemplateCard::previewPage(const Scene &page, const TemplateSpec &spec)
{
    return edits::withTemplate(page, spec);
}

void TemplateCard::setPage(const Scene &page, QSizeF canvasSize, const QImage &image)
{
    Scene shown = previewPage(page, m_spec);
    if (shown == m_page && canvasSize == m_canvasSize && image.cacheKey() == m_image.cacheKey())
        return;
    m_page = std::move(shown);
    m_canvasSize = canvasSize;
    m_image = image;
    update();
}

void TemplateCard::paintContent(QPainter &painter, const QRectF &box)
{
    painter.setRenderHint(QPainter::Antialiasing);
    const QPainterPath shape = ControlPaint::roundedRect(box, VT::radiusSmall);
    painter.fillPath(shape, VT::well);

    // Drawn at the device pixels it covers and placed on whole pixels, so
    // nothing is resampled on the way to the screen.
    const double dpr = devicePixelRatioF();
    const QRectF pixels(box.topLeft() * dpr, box.size() * dpr);
    const QSize bounds(int(std::floor(pixels.width() + kPixelSlack)),
                       int(std::floor(pixels.height() + kPixelSlack)));
    const QImage *image = m_image.isNull() ? nullptr : &m_image;
    const QImage &page = m_preview.render(m_page, image, m_canvasSize, bounds);
    if (page.isNull())
        return;
    const QPoint origin(int(std::lround(pixels.left())) + (bounds.width() - page.width()) / 2,
                        int(std::lround(pixels.top())) + (bounds.height() - page.height()) / 2);
    painter.scale(1 / dpr, 1 / dpr);
    // One antialiased fill clipped to the box: a clip path would leave the
    // corners jagged.
    QPainterPath clip;
    clip.addRoundedRect(pixels, VT::radiusSmall * dpr, VT::radiusSmall * dpr);
    QPainterPath area;
    area.addRect(QRectF(origin, page.size()));
    QBrush brush(page);
    brush.setTransform(QTransform::fromTranslate(origin.x(), origin.y()));
    painter.fillPath(clip.intersected(area), brush);
}

} // namespace vellumo
