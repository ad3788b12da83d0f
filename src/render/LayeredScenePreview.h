#pragma once

#include "render/ScenePainter.h"

#include <QImage>
#include <QSize>
#include <QSizeF>

#include <array>
#include <optional>

namespace vellumo {

// A page drawn for the screen like ScenePreview, kept in layers so that an
// edit redraws only the layer it changes: while the device moves, the
// background and the caption are reused; while the caption changes, the
// background and the device are.
//
// The page is kept as three running stacks: the background, the background
// with the device, and the whole page. An edit of one layer starts from the
// stack below it, paints that layer straight onto it and lays the kept
// images of the layers above on top; a layer drawn that way is drawn again
// on its own only when an edit below it needs it. Layers are stacked with
// source-over, which gives the plain drawing's pixels to within rounding.
class LayeredScenePreview final {
public:
    // The page drawn at ScenePreview::fittedSize(canvasSize, bounds), as
    // `composition` composes it. `image` is borrowed for the call; the result
    // stays valid until the next call. `designSize` is the canvas the page's
    // project is designed at, when the page is shown at another size; `row`
    // is the page's place in its project's row.
    const QImage &render(const Scene &scene, const QImage *image, QSizeF canvasSize, QSize bounds,
                         SceneComposition composition = SceneComposition::page,
                         std::optional<QSizeF> designSize = std::nullopt, const PageRow &row = {});

    // How many times `layer` has been drawn, onto a stack or on its own.
    int paintCount(SceneLayer layer) const { return m_paintCounts[index(layer)]; }

    // Forgets every drawn layer; the next render() draws them all.
    void invalidate();

private:
    static constexpr int kLayers = 3;
    static constexpr int index(SceneLayer layer) { return static_cast<int>(layer); }

    void paintLayer(QImage &target, const ScenePainter &painter, SceneLayer layer);
    const QImage &layerImage(const ScenePainter &painter, SceneLayer layer);

    std::optional<ScenePainter> m_painter;
    QSizeF m_canvasSize;
    std::optional<QSizeF> m_designSize;
    QSize m_size;
    double m_scale = 1;
    // m_stacks[i]: layers 0 to i stacked; the last is the page.
    std::array<QImage, kLayers> m_stacks;
    // Each layer on its own on a transparent image when it is up to date (a
    // null image when it draws nothing), else none. The background is never
    // needed on its own.
    std::array<std::optional<QImage>, kLayers> m_layers;
    std::array<int, kLayers> m_paintCounts{};
};

} // namespace vellumo
