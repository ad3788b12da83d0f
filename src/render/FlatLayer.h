#pragma once

#include <QPainter>
#include <QRectF>
#include <QTransform>

#include <memory>

namespace vellumo {

class ScratchImage;
struct WarpOutline;

// Draws `source` (ARGB32 premultiplied, or Alpha8 as black x alpha) onto
// the painter's device through `toUser` (source pixels to user units) and
// the painter's transform, in one bilinear pass (see warpOver). Device
// pixels whose source point lies in `hole` (source pixels) are left alone.
void drawWarped(QPainter &painter, const QImage &source, const QTransform &toUser, const QRectF &hole,
                const WarpOutline *outline = nullptr);

// A layer for content under a perspective, drawn flat: in the outer painter's
// user units scaled to about the device pixels they cover, into an image of
// its own, and mapped onto the device through the outer transform in one
// bilinear pass when the scope closes. The raster engine fills every shape
// under a perspective slowly (a division per pixel, handed across its thread
// pool); flat fills cost a fraction of that, and the one mapping pass about
// as much as a single perspective fill.
//
// The layer covers `bounds` (user units) and one transparent pixel around
// them, which gives the mapped edge its anti-aliasing. The outer painter
// must stay active until the scope closes; its opacity and composition mode
// are honoured, a clip other than a rectangle of device pixels too.
class FlatLayer final {
public:
    // `scale`: layer pixels per user unit along x and y. `anchor`: a user
    // point that lands on a layer pixel corner, so that a picture laid out at
    // the layer's scale can be placed without resampling.
    FlatLayer(QPainter &outer, const QRectF &bounds, QSizeF scale, QPointF anchor = {});
    ~FlatLayer();

    FlatLayer(const FlatLayer &) = delete;
    FlatLayer &operator=(const FlatLayer &) = delete;

    // Draws in the outer painter's user units, with its render hints.
    QPainter &painter() { return m_painter; }

    // Cuts the layer to a rounded rectangle (user units) whose edge is
    // anti-aliased in device pixels, as sharp as a shape filled straight
    // under the perspective; the content should reach a few layer pixels
    // past it. Without an outline the layer's own edges are mapped, and come
    // out about one device pixel softer.
    void setOutline(const QRectF &rect, double radius);

    // Whether `painter` carries a perspective, which a flat layer is for.
    static bool suits(const QPainter &painter);

    // The device pixels per user unit of the longer of each pair of opposite
    // edges of `rect` under the painter's transform: a layer scale at which
    // the mapping pass enlarges nowhere by much.
    static QSizeF deviceScale(const QPainter &painter, const QRectF &rect);

private:
    void composite();

    QPainter &m_outer;
    QTransform m_toLayer; // user units to layer pixels
    bool m_outlined = false;
    QRectF m_outline; // layer pixels
    double m_outlineRadius = 0;
    std::unique_ptr<ScratchImage> m_layer;
    QPainter m_painter;
};

} // namespace vellumo
