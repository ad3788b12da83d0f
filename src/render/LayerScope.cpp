#include "render/LayerScope.h"

#include "render/DeviceSpace.h"
#include "render/PainterStateGuard.h"
#include "render/ScratchImage.h"

#include <algorithm>
#include <cmath>

namespace vellumo {

namespace {

// A blur wider than the visible area already looks flat; capping it there
// bounds the layer's margin of kBlurReach sigmas on every side.
double visibleSigma(double sigma, const QRect &visible)
{
    return std::min(sigma, double(std::max(visible.width(), visible.height())));
}

// A reduced layer is enlarged in bands of this many device rows.
constexpr int kEnlargedBandRows = 64;

} // namespace

LayerScope::LayerScope(QPainter &outer, const QRectF &bounds, const LayerStyle &style)
    : m_outer(outer), m_style(style)
{
    m_deviceSigma = style.blurSigma * deviceScaleAt(userToDevice(outer), bounds.center());
    open(deviceRectOf(outer, bounds) & deviceClipBounds(outer));
}

LayerScope::LayerScope(QPainter &outer, const LayerStyle &style) : m_outer(outer), m_style(style)
{
    const QRect visible = deviceClipBounds(outer);
    const QPointF centre = userToDevice(outer).inverted().map(QPointF(visible.center()));
    m_deviceSigma = style.blurSigma * deviceScaleAt(userToDevice(outer), centre);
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
    m_visible = visible;
    QSize layerSize = visible.size();
    m_deviceSigma = visibleSigma(m_deviceSigma, visible);
    if (m_deviceSigma > 0.0) {
        const int reach = int(std::ceil(kBlurReach * m_deviceSigma));
        m_deviceRect.adjust(-reach, -reach, reach, reach);
        if (m_style.blurPath == BlurPath::automatic)
            m_reduction = blurDownscaleFactor(m_deviceSigma);
        // Whole reduced pixels: the margin grows by less than one of them.
        layerSize = QSize((m_deviceRect.width() + m_reduction - 1) / m_reduction,
                          (m_deviceRect.height() + m_reduction - 1) / m_reduction);
        m_deviceRect.setSize(layerSize * m_reduction);
    } else if (m_style.reduction > 1) {
        m_reduction = std::min(m_style.reduction, 8);
        // A reduced pixel beyond the visible area on every side, so that
        // enlarging never samples past the content at its edges.
        m_deviceRect.adjust(-m_reduction, -m_reduction, m_reduction, m_reduction);
        layerSize = QSize((m_deviceRect.width() + m_reduction - 1) / m_reduction,
                          (m_deviceRect.height() + m_reduction - 1) / m_reduction);
        m_deviceRect.setSize(layerSize * m_reduction);
    }
    // A layer on a deep painter keeps its depth, so that what is drawn stays
    // unquantised until the deep image is taken to 8 bits; the blur works
    // in 8 bits.
    m_deep = paintsDeep(m_outer) && !(m_deviceSigma > 0.0);
    m_layer = std::make_unique<ScratchImage>(layerSize, m_deep ? QImage::Format_RGBA64_Premultiplied
                                                               : QImage::Format_ARGB32_Premultiplied);
    m_painter.begin(&m_layer->image());
    m_painter.setRenderHints(m_outer.renderHints());
    m_painter.setFont(m_outer.font());
    m_painter.setPen(m_outer.pen());
    m_painter.setBrush(m_outer.brush());
    m_painter.setTransform(userToDevice(m_outer) *
                           QTransform::fromTranslate(-m_deviceRect.x(), -m_deviceRect.y()) *
                           QTransform::fromScale(1.0 / m_reduction, 1.0 / m_reduction));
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
    if (m_deviceSigma > 0.0 && m_reduction > 1)
        gaussianBlur(content, reducedSigma(m_deviceSigma, m_reduction), m_style.blurEdges,
                     BlurPath::fullResolution);
    else if (m_deviceSigma > 0.0)
        gaussianBlur(content, m_deviceSigma, m_style.blurEdges, m_style.blurPath);
    PainterStateGuard guard(m_outer);
    m_outer.setWorldTransform(deviceCompositingTransform(m_outer));
    m_outer.setOpacity(m_outer.opacity() * std::min(m_style.opacity, 1.0));
    m_outer.setCompositionMode(m_style.compositionMode);
    if (m_reduction > 1 && (m_deviceSigma > 0.0 || m_deep)) {
        m_outer.setRenderHint(QPainter::SmoothPixmapTransform);
        m_outer.drawImage(QRectF(m_deviceRect), content);
    } else if (m_reduction > 1) {
        drawEnlarged(content);
    } else {
        m_outer.drawImage(m_deviceRect.topLeft(), content);
    }
}

// Enlarges the reduced content over the visible area, a band of rows at a
// time: cheaper than letting the engine scale it while blending.
void LayerScope::drawEnlarged(const QImage &content)
{
    const QPoint origin = m_visible.topLeft() - m_deviceRect.topLeft();
    ScratchImage band(QSize(m_visible.width(), std::min(kEnlargedBandRows, m_visible.height())),
                      QImage::Format_ARGB32_Premultiplied);
    for (int top = 0; top < m_visible.height(); top += kEnlargedBandRows) {
        const int rows = std::min(kEnlargedBandRows, m_visible.height() - top);
        QImage rowsOfBand(band.image().bits(), m_visible.width(), rows, band.image().bytesPerLine(),
                          QImage::Format_ARGB32_Premultiplied);
        enlargeBilinear(content, m_reduction, origin + QPoint(0, top), rowsOfBand);
        m_outer.drawImage(m_visible.topLeft() + QPoint(0, top), rowsOfBand);
    }
}

} // namespace vellumo
