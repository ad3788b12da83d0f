#pragma once

#include "render/ScenePainter.h"

#include <QImage>
#include <QSize>
#include <QSizeF>

#include <optional>

namespace vellumo {

// A page drawn small for the screen. The page, given in its canvas's
// coordinates, is painted through one uniform scale straight onto an image of
// the pixel size it is shown at (never drawn at full size and shrunk), and the
// image is kept until the page, the screenshot or the size changes, as
// ScenePainter::shouldRepaint decides.
class ScenePreview final {
public:
    // The page fitted into `bounds` device pixels (contain), in whole pixels
    // that the scaled page covers completely; empty when nothing shows.
    static QSize fittedSize(QSizeF canvasSize, QSize bounds);

    // The page drawn at fittedSize(canvasSize, bounds). `image` is borrowed
    // for the call; the result stays valid until the next call. `row` is the
    // page's place in its project's row.
    const QImage &render(const Scene &scene, const QImage *image, QSizeF canvasSize, QSize bounds,
                         const PageRow &row = {});

    // How many times render() has drawn rather than reused its image.
    int paintCount() const { return m_paintCount; }

    // Forgets the drawn image; the next render() draws.
    void invalidate();

private:
    std::optional<ScenePainter> m_painter;
    QSizeF m_canvasSize;
    QImage m_image;
    int m_paintCount = 0;
};

} // namespace vellumo
