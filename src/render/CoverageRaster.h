#pragma once

#include <QImage>
#include <QPointF>
#include <QRect>

#include <vector>

namespace vellumo {

// Antialiased coverage of closed outlines on a rectangle of device pixels.
// Each edge adds the exact signed area it bounds to an accumulation buffer; a
// pixel's coverage is that sum, absolute and clamped to one. That is how the
// raster engine fills a stroke's outline (non-zero rule, overlaps clamped),
// and points snap to the engine's 1/64-pixel grid, so a shape drawn here
// matches the engine's own antialiasing to a level or two. It costs a fraction
// of the engine's time on long, thin outlines, which the engine rasterises in
// many narrow bands.
//
// Everything added between two renders is one shape: where outlines overlap,
// a pixel takes the ink once.
class CoverageRaster final {
public:
    // Starts over on `bounds` (device pixels), keeping the memory for reuse.
    void reset(const QRect &bounds);
    const QRect &bounds() const { return m_bounds; }

    // A closed outline in device coordinates; the last point joins the first.
    void addOutline(const QPointF *points, qsizetype count);

    // The premultiplied `color` times each pixel's coverage, as an image of
    // the bounds' size to draw at bounds().topLeft(). Clears the coverage.
    // The image shares this raster's memory: it is valid until the next call.
    QImage render(QRgb premultipliedColor);

private:
    void addEdge(QPointF from, QPointF to);
    void addEdgeWithin(double x0, double y0, double x1, double y1);
    void accumulate(double x0, double y0, double x1, double y1);

    QRect m_bounds;
    qsizetype m_stride = 0;
    std::vector<float> m_cells;
    std::vector<QRgb> m_pixels;
    bool m_clean = true;
};

// Appends the outline the raster engine's stroker draws around an open
// polyline with flat caps and bevel joins (one side forward, the other back),
// so that filling it non-zero covers exactly what the stroke would.
void appendStrokeOutline(std::vector<QPointF> &outline, const QPointF *points, qsizetype count, double width);

} // namespace vellumo
