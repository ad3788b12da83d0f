#pragma once

#include "render/ScenePainter.h"
#include "services/PngEncoder.h"

#include <QImage>
#include <QSize>
#include <QSizeF>

#include <QString>
#include <optional>

namespace vellumo {

struct Scene;

// Drawing one page for export, synchronously, on any thread. The page is
// painted by ScenePainter onto a transparent premultiplied ARGB32 canvas of
// `size` taken to whole pixels; `shot` is the page's screenshot, or null for
// the placeholder screen.

// Width and height each rounded to the nearest whole pixel, halves away from
// zero.
QSize pagePixelSize(QSizeF size);

// The drawn page, or why it could not be drawn.
using RenderedPage = Result<QImage>;

// `designSize` is the canvas the page's project is designed at, as
// ScenePainter takes it; `row` is the page's place in its project's row.
RenderedPage renderPage(const Scene &scene, const QImage &shot, QSizeF size,
                        SceneComposition composition = SceneComposition::page,
                        std::optional<QSizeF> designSize = std::nullopt, const PageRow &row = {});
inline RenderedPage renderPage(const Scene &scene, const QImage &shot, QSizeF size,
                               std::optional<QSizeF> designSize)
{
    return renderPage(scene, shot, size, SceneComposition::page, designSize);
}

// renderPage, then encodePng. The canvas is the calling thread's reused
// scratch memory, so a run of pages touches fresh memory only once; it is
// cleared before the bytes come back.
EncodedPng renderPagePng(const Scene &scene, const QImage &shot, QSizeF size,
                         SceneComposition composition = SceneComposition::page,
                         std::optional<QSizeF> designSize = std::nullopt, const PageRow &row = {});

} // namespace vellumo
