/*
 * Draws a page at the exact pixel size it is shown at and keeps the result for reuse. render()
 * gets that size from fittedSize(), builds a painter for the request and compares it with the kept
 * one before drawing. The kept painter, canvas size and image describe one drawing, so reuse needs
 * all three to match.
 */
#include "render/ScenePreview.h"

#include <QPainter>

#include <algorithm>
#include <cmath>

namespace vellumo {

namespace {

// Sizes within this of a whole pixel count as that pixel; keeps 0.999999 from
// losing a row to rounding.
constexpr double kPixelSlack = 1e-6;

double fitScale(QSizeF canvasSize, QSizeF bounds)
{
    return std::min(bounds.width() / canvasSize.width(), bounds.height() / canvasSize.height());
}

// The uniform scale at which the page just covers every pixel of `size`.
double coverScale(QSizeF canvasSize, QSize size)
{
    return std::max(size.width() / canvasSize.width(), size.height() / canvasSize.height());
}

} // namespace

QSize ScenePreview::fittedSize(QSizeF canvasSize, QSize bounds)
{
    if (canvasSize.isEmpty() || bounds.isEmpty())
        return {};
    const double k = fitScale(canvasSize, QSizeF(bounds));
    // Rounding down stays within the bounds: a 1242 x 2688 canvas in 300 x 300 has k = 0.1116 and
    // gives 138 x 300.
    const QSize size(int(std::floor(canvasSize.width() * k + kPixelSlack)),
                     int(std::floor(canvasSize.height() * k + kPixelSlack)));
    // A very thin page can round down to zero pixels one way, which counts as nothing to show.
    return size.isEmpty() ? QSize() : size;
}

const QImage &ScenePreview::render(const Scene &scene, const QImage *image, QSizeF canvasSize, QSize bounds,
                                   const PageRow &row)
{
    const QSize size = fittedSize(canvasSize, bounds);
    if (size.isEmpty()) {
        invalidate();
        m_image = QImage();
        return m_image;
    }

    const ScenePainter painter = ScenePainter(scene, image).inRow(row);
    const bool fresh = m_painter && m_image.size() == size && m_canvasSize == canvasSize &&
                       !painter.shouldRepaint(*m_painter);
    if (fresh)
        return m_image;

    if (m_image.size() != size)
        m_image = QImage(size, QImage::Format_ARGB32_Premultiplied);
    m_image.fill(Qt::transparent);
    {
        QPainter canvas(&m_image);
        // Rounding down alters the shape slightly, so the larger ratio is taken: for 138 x 300
        // that is 300 / 2688, and the 0.6 pixel of excess width falls off the right edge instead
        // of leaving a gap.
        const double k = coverScale(canvasSize, size);
        canvas.scale(k, k);
        painter.paint(canvas, canvasSize);
    }
    ++m_paintCount;
    m_painter = std::move(painter);
    m_canvasSize = canvasSize;
    return m_image;
}

void ScenePreview::invalidate()
{
    m_painter.reset();
}

} // namespace vellumo
