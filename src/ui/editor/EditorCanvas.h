#pragma once

#include "models/Scene.h"
#include "ui/design/LiftShadow.h"

#include <QImage>
#include <QSizeF>
#include <QWidget>

namespace vellumo {

class SceneView;

// The current page large: drawn at the canvas size, scaled to the largest
// size that fits inside margins of 20 at the sides, 8 above and 16 below,
// centred, with corners rounded at 12 and the shadow VT::lift(1), on the
// `well` ground.
class EditorCanvas final : public QWidget {
    Q_OBJECT

public:
    static constexpr int kSideMargin = 20;
    static constexpr int kTopMargin = 8;
    static constexpr int kBottomMargin = 16;
    static constexpr double kRadius = 12;
    static constexpr double kShadow = 1;

    explicit EditorCanvas(QWidget *parent = nullptr);

    void setScene(const Scene &scene, QSizeF canvasSize, const QImage &image);
    SceneView *view() const { return m_view; }

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void place();

    SceneView *m_view;
    LiftShadow m_shadow;
    QSizeF m_canvasSize;
};

} // namespace vellumo
