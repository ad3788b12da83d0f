#include "ui/panels/ShotThumbnail.h"

#include "render/CoverRect.h"
#include "ui/design/ControlPaint.h"
#include "ui/design/VT.h"

#include <QPainter>
#include <QPainterPath>

namespace vellumo {

ShotThumbnail::ShotThumbnail(QWidget *parent) : QWidget(parent)
{
    setFixedSize(kEdge, kEdge);
}

void ShotThumbnail::setImage(const QImage &image)
{
    if (image.cacheKey() == m_image.cacheKey())
        return;
    m_image = image;
    m_scaled = {};
    update();
}

void ShotThumbnail::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    const QPainterPath shape = ControlPaint::roundedRect(box, kRadius);

    const double ratio = devicePixelRatioF();
    const QSize pixels = (QSizeF(size()) * ratio).toSize();
    if (!m_image.isNull() && m_scaled.size() != pixels) {
        const QRectF cover = coverRect(m_image.size(), QRectF(QPointF(0, 0), QSizeF(pixels)));
        const QRectF source(-cover.x() * m_image.width() / cover.width(),
                            -cover.y() * m_image.height() / cover.height(),
                            pixels.width() * m_image.width() / cover.width(),
                            pixels.height() * m_image.height() / cover.height());
        m_scaled = QPixmap::fromImage(m_image.copy(source.toAlignedRect())
                                          .scaled(pixels, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
        m_scaled.setDevicePixelRatio(ratio);
    }
    painter.setClipPath(shape);
    painter.fillRect(rect(), VT::well);
    if (!m_scaled.isNull())
        painter.drawPixmap(QPointF(0, 0), m_scaled);
    painter.setClipping(false);
    painter.setPen(QPen(VT::hairline, 1));
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(shape);
}

} // namespace vellumo
