/*
 * The constructor settles into one of three states and the destructor acts on it: not open, with
 * nothing to do; open without a layer, where drawing is discarded; or open with a layer, which
 * composite() draws back at the device pixels it was opened over. That last step uses the outer
 * painter, so it must still be active when the scope closes.
 */
#include "render/DitheredLayer.h"

#include "render/DeviceSpace.h"
#include "render/OrderedDither.h"
#include "render/PainterStateGuard.h"
#include "render/ScratchImage.h"

#include <cmath>

namespace vellumo {

DitheredLayer::DitheredLayer(QPainter &outer, const QRectF &bounds) : m_outer(outer)
{
    if (paintsDeep(outer))
        return;
    m_open = true;
    const QRect visible = deviceRectOf(outer, bounds) & deviceClipBounds(outer);
    if (visible.isEmpty()) {
        m_discard = QImage(1, 1, QImage::Format_RGBA64_Premultiplied);
        m_painter.begin(&m_discard);
        m_painter.setClipRect(QRect(0, 0, 0, 0));
        return;
    }
    m_deviceRect = visible;
    const QTransform toDevice = userToDevice(outer);
    const QPointF origin = toDevice.map(QPointF(0, 0));
    // Halves round upwards on both sides of zero (2.5 to 3, -2.5 to -2), so moving the origin by
    // whole pixels moves the phase by exactly as many.
    m_phase = QPoint(int(std::floor(origin.x() + 0.5)), int(std::floor(origin.y() + 0.5)));
    m_layer = std::make_unique<ScratchImage>(visible.size(), QImage::Format_RGBA64_Premultiplied);
    m_painter.begin(&m_layer->image());
    m_painter.setRenderHints(outer.renderHints());
    m_painter.setFont(outer.font());
    m_painter.setPen(outer.pen());
    m_painter.setBrush(outer.brush());
    m_painter.setTransform(toDevice * QTransform::fromTranslate(-visible.x(), -visible.y()));
}

DitheredLayer::~DitheredLayer()
{
    if (!m_open)
        return;
    // Painting has to finish before composite() rewrites the layer's pixels in place.
    m_painter.end();
    if (m_layer)
        composite();
}

void DitheredLayer::composite()
{
    // Quantised in place: each 8-bit row fits in the first half of its own
    // 16-bit row.
    QImage &deep = m_layer->image();
    QImage quantised(deep.bits(), deep.width(), deep.height(), deep.bytesPerLine(),
                     QImage::Format_ARGB32_Premultiplied);
    // The phase becomes relative to the layer: an origin at device x 12 in a layer starting at 10
    // gives 2.
    ditherTo8Bit(deep, m_phase - m_deviceRect.topLeft(), quantised);
    PainterStateGuard guard(m_outer);
    m_outer.setWorldTransform(deviceCompositingTransform(m_outer));
    m_outer.drawImage(m_deviceRect.topLeft(), quantised);
}

} // namespace vellumo
