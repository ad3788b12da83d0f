#include "render/LayerScope.h"

#include "render/DeviceSpace.h"
#include "render/PainterStateGuard.h"
#include "render/ScratchImage.h"

#include <cmath>

namespace vellumo {

namespace {

// Blurred content further than this many sigmas from a pixel adds nothing
// visible to it.
constexpr double kBlurReach = 3.0;

} // namespace

LayerScope::LayerScope(QPainter &outer, const QRectF &bounds, const LayerStyle &style)
    : m_outer(outer), m_style(style)
{
    m_deviceSigma = style.blurSigma * deviceScaleAt(outer.deviceTransform(), bounds.center());
    open(deviceRectOf(outer, bounds) & deviceClipBounds(outer));
}

LayerScope::LayerScope(QPainter &outer, const LayerStyle &style) : m_outer(outer), m_style(style)
{
    const QRect visible = deviceClipBounds(outer);
    const QPointF centre = outer.deviceTransform().inverted().map(QPointF(visible.center()));
    m_deviceSigma = style.blurSigma * deviceScaleAt(outer.deviceTransform(), centre);
    open(visible);
}

void LayerScope::open(const QRect &visible)
{
    if (visible.isEmpty() || !(m_style.opacity > 0.0)) {
        m_discard = QImage(1, 1, QImage::Format_ARGB32_Premultiplied);
        m_painter.begin(&m_discard);
        m_painter.setClipRect(QRect(0, 0, 0, 0));
        return;
    }
    m_deviceRect = visible;
    if (m_deviceSigma > 0.0) {
        const int reach = int(std::ceil(kBlurReach * m_deviceSigma));
        m_deviceRect.adjust(-reach, -reach, reach, reach);
    }
    m_layer = std::make_unique<ScratchImage>(m_deviceRect.size(), QImage::Format_ARGB32_Premultiplied);
    m_painter.begin(&m_layer->image());
    m_painter.setRenderHints(m_outer.renderHints());
    m_painter.setFont(m_outer.font());
    m_painter.setPen(m_outer.pen());
    m_painter.setBrush(m_outer.brush());
    m_painter.setTransform(m_outer.deviceTransform() *
                           QTransform::fromTranslate(-m_deviceRect.x(), -m_deviceRect.y()));
}

LayerScope::~LayerScope()
{
    m_painter.end();
    if (m_layer)
        composite();
}

void LayerScope::composite()
{
    QImage &content = m_layer->image();
    if (m_deviceSigma > 0.0)
        gaussianBlur(content, m_deviceSigma, m_style.blurEdges);
    PainterStateGuard guard(m_outer);
    m_outer.setWorldTransform(deviceCompositingTransform(m_outer));
    m_outer.setOpacity(m_outer.opacity() * std::min(m_style.opacity, 1.0));
    m_outer.setCompositionMode(m_style.compositionMode);
    m_outer.drawImage(m_deviceRect.topLeft(), content);
}

} // namespace vellumo
