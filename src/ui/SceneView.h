#pragma once

#include "models/Scene.h"
#include "render/ScenePreview.h"

#include <QImage>
#include <QSizeF>
#include <QWidget>

#include <optional>

namespace vellumo {

// Shows a page scaled to fit the widget (contain, centred), optionally with
// rounded corners. The page is given in its project's canvas coordinates and
// drawn straight at the screen's pixel size; the drawing is kept until the
// page, the screenshot or the size changes.
class SceneView final : public QWidget {
    Q_OBJECT

public:
    explicit SceneView(QWidget *parent = nullptr);
    // `cornerRadius` is in the widget's own units; none draws square corners.
    SceneView(const Scene &scene, QSizeF canvasSize, const QImage *image,
              std::optional<double> cornerRadius = std::nullopt, QWidget *parent = nullptr);

    // `image` may be null. The view keeps a shared copy of it, so the caller
    // may release its own at once.
    void setScene(const Scene &scene, QSizeF canvasSize, const QImage *image);
    void setCornerRadius(std::optional<double> radius);

    std::optional<double> cornerRadius() const { return m_cornerRadius; }
    QSizeF canvasSize() const { return m_canvasSize; }

    // Where the page shows, in the widget's own units; empty without a page.
    QRectF pageRect() const;

    // The drawing cache, for inspection.
    const ScenePreview &preview() const { return m_preview; }

    QSize sizeHint() const override;
    bool hasHeightForWidth() const override;
    int heightForWidth(int width) const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QSize devicePixelBounds() const;

    std::optional<Scene> m_scene;
    QSizeF m_canvasSize;
    QImage m_image; // null: no screenshot
    std::optional<double> m_cornerRadius;
    ScenePreview m_preview;
};

} // namespace vellumo
