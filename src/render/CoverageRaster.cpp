#include "render/CoverageRaster.h"

#include <QLineF>

#include <algorithm>
#include <array>
#include <cmath>

namespace vellumo {

namespace {

// The raster engine's outline coordinates are 26.6 fixed point.
constexpr double kGrid = 64.0;

QPointF snapped(QPointF point)
{
    return {std::round(point.x() * kGrid) / kGrid, std::round(point.y() * kGrid) / kGrid};
}

// `color` scaled by `coverage` (0 to 255) with the rounding of the raster
// engine's solid fills, so an image of them blends as the fill would.
QRgb scaledColor(QRgb color, uint coverage)
{
    uint redBlue = (color & 0xff00ff) * coverage;
    redBlue = ((redBlue + ((redBlue >> 8) & 0xff00ff) + 0x800080) >> 8) & 0xff00ff;
    uint alphaGreen = ((color >> 8) & 0xff00ff) * coverage;
    alphaGreen = (alphaGreen + ((alphaGreen >> 8) & 0xff00ff) + 0x800080) & 0xff00ff00;
    return alphaGreen | redBlue;
}

} // namespace

void CoverageRaster::reset(const QRect &bounds)
{
    if (!m_clean)
        std::fill(m_cells.begin(), m_cells.end(), 0.0f);
    m_clean = true;
    m_bounds = bounds.isValid() ? bounds : QRect();
    m_stride = m_bounds.width() + 2;
    const auto cells = std::size_t(m_stride) * std::size_t(m_bounds.height());
    if (m_cells.size() < cells)
        m_cells.resize(cells, 0.0f);
}

void CoverageRaster::addOutline(const QPointF *points, qsizetype count)
{
    if (count < 3 || m_bounds.isEmpty())
        return;
    m_clean = false;
    QPointF previous = snapped(points[count - 1]);
    for (qsizetype i = 0; i < count; ++i) {
        const QPointF next = snapped(points[i]);
        addEdge(previous, next);
        previous = next;
    }
}

void CoverageRaster::addEdge(QPointF from, QPointF to)
{
    const double x0 = from.x() - m_bounds.x();
    const double y0 = from.y() - m_bounds.y();
    const double x1 = to.x() - m_bounds.x();
    const double y1 = to.y() - m_bounds.y();
    const double height = m_bounds.height();
    if (y0 == y1 || (y0 <= 0.0 && y1 <= 0.0) || (y0 >= height && y1 >= height))
        return;
    // Cut the edge where it leaves the columns: left of them it still covers
    // every pixel to its right, so it runs down the left border instead;
    // right of them it covers nothing.
    const double width = m_bounds.width();
    std::array<double, 4> cuts{0.0, 1.0, 1.0, 1.0};
    int count = 1;
    for (double border : {0.0, width}) {
        const double t = (border - x0) / (x1 - x0);
        if (t > 0.0 && t < 1.0)
            cuts[count++] = t;
    }
    if (count == 3 && cuts[1] > cuts[2])
        std::swap(cuts[1], cuts[2]);
    cuts[count] = 1.0;
    for (int i = 0; i < count; ++i) {
        const double ta = cuts[i];
        const double tb = cuts[i + 1];
        accumulate(std::clamp(x0 + ta * (x1 - x0), 0.0, width), y0 + ta * (y1 - y0),
                   std::clamp(x0 + tb * (x1 - x0), 0.0, width), y0 + tb * (y1 - y0));
    }
}

// Adds the area of each pixel row that lies right of the edge, as the
// difference between neighbouring cells, so that a running sum along a row
// gives the coverage. Within a row the edge is a straight stretch: the area
// to its right grows quadratically across the first and last columns it
// passes and linearly between them.
void CoverageRaster::accumulate(double x0, double y0, double x1, double y1)
{
    if (y0 == y1)
        return;
    float direction = 1.0f;
    if (y0 > y1) {
        std::swap(x0, x1);
        std::swap(y0, y1);
        direction = -1.0f;
    }
    const double top = std::max(y0, 0.0);
    const double bottom = std::min(y1, double(m_bounds.height()));
    if (!(top < bottom))
        return;
    const double dxdy = (x1 - x0) / (y1 - y0);
    double x = x0 + (top - y0) * dxdy;
    for (int row = int(top); row < bottom; ++row) {
        const double rowTop = std::max(double(row), top);
        const double rowBottom = std::min(double(row + 1), bottom);
        const double xNext = x + (rowBottom - rowTop) * dxdy;
        const float d = float(rowBottom - rowTop) * direction;
        float *cells = m_cells.data() + qsizetype(row) * m_stride;
        const double left = std::min(x, xNext);
        const double right = std::max(x, xNext);
        const int first = int(left);
        const int last = int(std::ceil(right));
        if (last <= first + 1) {
            const float share = float((x + xNext) * 0.5 - first);
            cells[first] += d * (1.0f - share);
            cells[first + 1] += d * share;
        } else {
            const double perColumn = 1.0 / (right - left);
            const double leftFraction = left - first;
            const double firstArea = 0.5 * perColumn * (1.0 - leftFraction) * (1.0 - leftFraction);
            const double rightFraction = right - (last - 1);
            const double lastArea = 0.5 * perColumn * rightFraction * rightFraction;
            cells[first] += d * float(firstArea);
            if (last == first + 2) {
                cells[first + 1] += d * float(1.0 - firstArea - lastArea);
            } else {
                const double secondArea = perColumn * (1.5 - leftFraction);
                cells[first + 1] += d * float(secondArea - firstArea);
                const float step = d * float(perColumn);
                for (int i = first + 2; i < last - 1; ++i)
                    cells[i] += step;
                const double beforeLast = secondArea + (last - first - 3) * perColumn;
                cells[last - 1] += d * float(1.0 - beforeLast - lastArea);
            }
            cells[last] += d * float(lastArea);
        }
        x = xNext;
    }
}

QImage CoverageRaster::render(QRgb premultipliedColor)
{
    const int width = m_bounds.width();
    const int height = m_bounds.height();
    if (width <= 0 || height <= 0)
        return {};
    std::array<QRgb, 256> shades;
    for (uint level = 0; level < 256; ++level)
        shades[level] = scaledColor(premultipliedColor, level);
    const auto pixels = std::size_t(width) * std::size_t(height);
    if (m_pixels.size() < pixels)
        m_pixels.resize(pixels);
    for (int y = 0; y < height; ++y) {
        float *cells = m_cells.data() + qsizetype(y) * m_stride;
        QRgb *out = m_pixels.data() + qsizetype(y) * width;
        float sum = 0.0f;
        for (int x = 0; x < width; ++x) {
            sum += cells[x];
            cells[x] = 0.0f;
            // Coverage in 256ths, truncated and capped as the engine does.
            const int level = int(std::fabs(sum) * 256.0f);
            out[x] = shades[std::min(level, 255)];
        }
        cells[width] = 0.0f;
        cells[width + 1] = 0.0f;
    }
    m_clean = true;
    return QImage(reinterpret_cast<uchar *>(m_pixels.data()), width, height, width * int(sizeof(QRgb)),
                  QImage::Format_ARGB32_Premultiplied);
}

namespace {

// Whether the stroker cuts through the vertex between two offset segments of
// one side: when they cross, or when the step from one to the next turns back
// by more than a right angle (as QLineF::angleTo measures it, y up). That is
// the inside of the turn; outside, the offset segments are joined straight
// (a bevel).
bool joinsThroughVertex(const QLineF &previous, const QLineF &next)
{
    if (previous.intersects(next, nullptr) == QLineF::BoundedIntersection)
        return true;
    const QPointF step = next.p1() - previous.p2();
    const QPointF along = previous.p2() - previous.p1();
    const double turn = step.y() * along.x() - step.x() * along.y();
    const double dot = step.x() * along.x() + step.y() * along.y();
    return turn < 0.0 || dot < 0.0;
}

template <typename PointAt>
void appendSide(std::vector<QPointF> &outline, PointAt pointAt, qsizetype count, double halfWidth)
{
    QLineF previous;
    bool first = true;
    for (qsizetype i = 0; i + 1 < count; ++i) {
        const QPointF a = pointAt(i);
        const QPointF b = pointAt(i + 1);
        const QPointF delta = b - a;
        const double length = std::hypot(delta.x(), delta.y());
        if (length == 0.0)
            continue;
        const QPointF offset(delta.y() / length * halfWidth, -delta.x() / length * halfWidth);
        const QLineF line(a + offset, b + offset);
        if (first) {
            outline.push_back(line.p1());
            first = false;
        } else if (line.p1() != previous.p2()) {
            if (joinsThroughVertex(previous, line))
                outline.push_back(a);
            outline.push_back(line.p1());
        }
        outline.push_back(line.p2());
        previous = line;
    }
}

} // namespace

void appendStrokeOutline(std::vector<QPointF> &outline, const QPointF *points, qsizetype count, double width)
{
    const double halfWidth = width / 2.0;
    appendSide(
        outline, [points](qsizetype i) { return points[i]; }, count, halfWidth);
    appendSide(
        outline, [points, count](qsizetype i) { return points[count - 1 - i]; }, count, halfWidth);
}

} // namespace vellumo
