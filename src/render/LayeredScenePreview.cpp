/*
 * Each render builds a painter for the new input and compares it, layer by layer, with the one
 * stored by the previous call to find the lowest layer that differs. Stacks below that layer stay
 * as they are, and those from it up are rebuilt in order. A new output, canvas or design size
 * makes all layers count as changed, as does a call after invalidate(), which leaves no painter to
 * compare with.
 */
#include "render/LayeredScenePreview.h"

#include "render/ScenePreview.h"

#include <QPainter>

#include <algorithm>

namespace vellumo {

namespace {

// Bottom to top. A layer's place here must equal its index(), since render() uses one number for
// both.
constexpr SceneLayer kOrder[] = {SceneLayer::background, SceneLayer::device, SceneLayer::caption};

// An image of `size` to draw on, cleared; reuses `image`'s pixels when it
// owns them alone.
void clearTo(QImage &image, QSize size)
{
    // Pixels shared with another stack or a caller's copy are replaced, as fill() would first copy
    // them only to overwrite them.
    if (image.size() != size || !image.isDetached())
        image = QImage(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
}

// A page without a device or without a caption leaves that layer empty.
bool drawsNothing(const ScenePainter &painter, SceneLayer layer, QSizeF canvasSize)
{
    switch (layer) {
    case SceneLayer::background:
        return false;
    case SceneLayer::device:
        return !painter.scene().templateSpec.showDevice;
    case SceneLayer::caption:
        return !painter.plan(canvasSize).captionRect;
    }
    return false;
}

void stackOn(QImage &target, const QImage &layer)
{
    QPainter canvas(&target);
    canvas.drawImage(0, 0, layer);
}

} // namespace

const QImage &LayeredScenePreview::render(const Scene &scene, const QImage *image, QSizeF canvasSize,
                                          QSize bounds, SceneComposition composition,
                                          std::optional<QSizeF> designSize, const PageRow &row)
{
    const QSize size = ScenePreview::fittedSize(canvasSize, bounds);
    if (size.isEmpty()) {
        invalidate();
        m_stacks.back() = QImage();
        return m_stacks.back();
    }

    const ScenePainter painter = ScenePainter(scene, image, composition, designSize).inRow(row);
    const bool kept = m_painter && m_size == size && m_canvasSize == canvasSize && m_designSize == designSize;
    int lowest = kLayers;
    std::array<bool, kLayers> changed{};
    for (SceneLayer layer : kOrder) {
        const int i = index(layer);
        // The test of `kept` comes first because m_painter may be empty when it is false.
        changed[i] = !kept || painter.layerDiffers(layer, *m_painter, canvasSize);
        if (changed[i]) {
            m_layers[i].reset();
            lowest = std::min(lowest, i);
        }
    }
    // Set before anything is painted: paintLayer() and layerImage() read these members.
    if (!kept) {
        m_size = size;
        m_canvasSize = canvasSize;
        m_designSize = designSize;
        // Rounding to whole pixels can make the two ratios differ; the larger one leaves no
        // uncovered strip. A 1000 x 2000 canvas at 333 x 667 gives 0.333 and 0.3335, and 0.3335
        // fills both sides.
        m_scale = std::max(size.width() / canvasSize.width(), size.height() / canvasSize.height());
    }
    if (lowest == kLayers) {
        m_painter = std::move(painter);
        return m_stacks.back();
    }

    // If only the device changed, lowest is 1: stack 1 is stack 0 plus a fresh device, and stack 2
    // adds the caption's kept image.
    for (int i = lowest; i < kLayers; ++i) {
        if (i == 0) {
            clearTo(m_stacks[0], size);
        } else {
            m_stacks[i] = m_stacks[i - 1]; // shared until painted on
        }
        if (changed[i])
            paintLayer(m_stacks[i], painter, kOrder[i]);
        else if (const QImage &layer = layerImage(painter, kOrder[i]); !layer.isNull())
            stackOn(m_stacks[i], layer);
    }
    m_painter = std::move(painter);
    return m_stacks.back();
}

void LayeredScenePreview::paintLayer(QImage &target, const ScenePainter &painter, SceneLayer layer)
{
    {
        QPainter canvas(&target);
        canvas.scale(m_scale, m_scale);
        painter.paintLayer(canvas, m_canvasSize, layer);
    }
    ++m_paintCounts[index(layer)];
}

const QImage &LayeredScenePreview::layerImage(const ScenePainter &painter, SceneLayer layer)
{
    std::optional<QImage> &kept = m_layers[index(layer)];
    if (kept)
        return *kept;
    // A null image is stored first, so a layer that draws nothing is remembered as up to date
    // rather than examined again.
    kept.emplace();
    if (drawsNothing(painter, layer, m_canvasSize))
        return *kept;
    clearTo(*kept, m_size);
    paintLayer(*kept, painter, layer);
    return *kept;
}

void LayeredScenePreview::invalidate()
{
    m_painter.reset();
    for (std::optional<QImage> &layer : m_layers)
        layer.reset();
}

} // namespace vellumo
