#pragma once

#include "render/GaussianBlur.h"

#include <QImage>
#include <QPainter>
#include <QRect>

#include <memory>

namespace vellumo {

class ScratchImage;

// How a layer is laid over what lies beneath it when it closes.
struct LayerStyle {
    double opacity = 1.0;
    QPainter::CompositionMode compositionMode = QPainter::CompositionMode_SourceOver;
    // Gaussian blur of the layer's content, in the painter's user units; 0: none.
    double blurSigma = 0.0;
    BlurEdges blurEdges = BlurEdges::transparent;
    // Auto draws a strongly blurred layer at reduced resolution (see
    // blurDownscaleFactor) and enlarges it bilinearly when it closes.
    BlurPath blurPath = BlurPath::automatic;
    // An unblurred layer drawn at 1/reduction of the device resolution and
    // enlarged bilinearly when it closes: for content that is smooth over
    // that many pixels, such as wide soft gradients. The enlargement samples
    // one reduced pixel beyond the bounds, so content meant to reach their
    // edges must be drawn that far past them.
    int reduction = 1;
};

// An offscreen layer, open for the scope's lifetime: draw into painter(), and
// the destructor blurs the content if asked and composites it onto the outer
// painter with the style's opacity and composition mode, under the outer clip.
//
// The layer lives in device pixels, so the outer transform may be anything,
// perspective included: painter() carries the same transform and render
// hints, and the composite is drawn without one. It covers `bounds` (user
// units) within the outer clip; a blurred layer reaches 3 sigma further, so
// content drawn just outside the visible area still bleeds into it. A large
// blur, or a reduction asked for, is drawn smaller to begin with, so painter()
// may carry a scale of 1/2 to 1/8 (prescaledImage serves images drawn into
// it). On a painter that keeps more than 8 bits a channel an unblurred
// layer does too. The outer painter must stay active until the scope closes.
class LayerScope final {
public:
    LayerScope(QPainter &outer, const QRectF &bounds, const LayerStyle &style = {});
    // A layer over everything the outer clip lets through.
    explicit LayerScope(QPainter &outer, const LayerStyle &style = {});
    ~LayerScope();

    LayerScope(const LayerScope &) = delete;
    LayerScope &operator=(const LayerScope &) = delete;

    // The painter that draws into the layer. Drawing into an empty layer is
    // allowed and discarded.
    QPainter &painter() { return m_painter; }

    // True when nothing of the layer can show (clipped away, or opacity 0).
    bool isEmpty() const { return m_deviceRect.isEmpty(); }

    // The layer's area in the outer device's pixels (the layer image is this
    // size divided by the reduction).
    QRect deviceRect() const { return m_deviceRect; }

private:
    void open(const QRect &visible);
    void composite();
    void drawEnlarged(const QImage &content);

    QPainter &m_outer;
    LayerStyle m_style;
    double m_deviceSigma = 0.0;
    int m_reduction = 1;
    bool m_deep = false; // 16 bits a channel, as the outer device
    QRect m_deviceRect;
    QRect m_visible; // the part of m_deviceRect the outer clip lets through
    std::unique_ptr<ScratchImage> m_layer;
    QImage m_discard; // the target of an empty layer
    QPainter m_painter;
};

} // namespace vellumo
