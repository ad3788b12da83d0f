/*
 * Draws one page of a scene and returns it as an image or as PNG bytes, or a Problem that says why
 * it could not. Both entry points round the requested size, refuse unusable sides before anything
 * is allocated, and share one painting step. They differ in the canvas: one hands back a QImage of
 * its own, the other paints into scratch memory and encodes from it.
 */
#include "services/PageRender.h"

#include "models/Scene.h"
#include "render/ScaledImageCache.h"
#include "render/ScenePainter.h"
#include "render/ScratchImage.h"

#include <QPainter>

#include <algorithm>
#include <cmath>
#include <new>

namespace vellumo {

namespace {

// Larger canvases would not fit QImage's 2 GiB limit at 4 bytes a pixel.
constexpr int kMaxSide = 16384;

// An empty string means the size can be drawn; the callers test for that.
QString unusableSize(QSize pixels)
{
    if (pixels.width() < 1 || pixels.height() < 1 || pixels.width() > kMaxSide || pixels.height() > kMaxSide)
        return QStringLiteral("cannot draw a page of %1 x %2 pixels; each side must be 1 to %3 pixels")
            .arg(pixels.width())
            .arg(pixels.height())
            .arg(kMaxSide);
    return {};
}

QString outOfMemory(QSize pixels)
{
    return QStringLiteral("not enough memory to draw a page of %1 x %2 pixels")
        .arg(pixels.width())
        .arg(pixels.height());
}

// The painter is local, so painting has ended before a caller returns or encodes the canvas.
// `size` stays unrounded here, while the canvas has the rounded sides.
void paintPage(QImage &canvas, const Scene &scene, const QImage &shot, QSizeF size,
               SceneComposition composition, std::optional<QSizeF> designSize, const PageRow &row)
{
    QPainter painter(&canvas);
    ScenePainter(scene, shot.isNull() ? nullptr : &shot, composition, designSize)
        .inRow(row)
        .paint(painter, size);
}

int roundHalfAway(double value)
{
    // NaN and infinity become 0, which unusableSize then refuses.
    if (!std::isfinite(value))
        return 0;
    // Clamping first keeps the result within int: a side of 1e12 becomes 1000000000 and is refused
    // as too large instead of overflowing.
    return int(std::lround(std::clamp(value, -1e9, 1e9)));
}

} // namespace

QSize pagePixelSize(QSizeF size)
{
    return {roundHalfAway(size.width()), roundHalfAway(size.height())};
}

RenderedPage renderPage(const Scene &scene, const QImage &shot, QSizeF size, SceneComposition composition,
                        std::optional<QSizeF> designSize, const PageRow &row)
{
    const QSize pixels = pagePixelSize(size);
    if (QString error = unusableSize(pixels); !error.isEmpty())
        return Problem{error, {}};
    QImage canvas(pixels, QImage::Format_ARGB32_Premultiplied);
    if (canvas.isNull())
        return Problem{outOfMemory(pixels), {}};
    // A new QImage holds uninitialised memory, so whatever the page leaves unpainted would show
    // garbage without this.
    canvas.fill(Qt::transparent);
    paintPage(canvas, scene, shot, size, composition, designSize, row);
    return canvas;
}

EncodedPng renderPagePng(const Scene &scene, const QImage &shot, QSizeF size, SceneComposition composition,
                         std::optional<QSizeF> designSize, const PageRow &row)
{
    const QSize pixels = pagePixelSize(size);
    if (QString error = unusableSize(pixels); !error.isEmpty())
        return Problem{error, {}};
    // A std::bad_alloc from obtaining, painting or encoding the canvas ends as a Problem, not an
    // exception in the caller.
    try {
        ScratchImage canvas(pixels, QImage::Format_ARGB32_Premultiplied);
        paintPage(canvas.image(), scene, shot, size, composition, designSize, row);
        // An export draws each screenshot once per preset, pages apart: its
        // full-size texture would only crowd the cache until it falls out.
        if (!shot.isNull())
            ScaledImageCache::shared().forget(shot.cacheKey());
        return encodePng(canvas.image());
    } catch (const std::bad_alloc &) {
        return Problem{outOfMemory(pixels), {}};
    }
}

} // namespace vellumo
