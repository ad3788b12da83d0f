/*
 * Centres a scene view inside fixed margins and paints the shadow of its page on the ground around
 * it. A new canvas size or a resize of the widget leads to place(), which alone sets the view's
 * geometry; painting then reads the page's rectangle back from the view.
 */
#include "ui/editor/EditorCanvas.h"

#include "ui/SceneView.h"
#include "ui/design/VT.h"

#include <QPainter>

#include <algorithm>
#include <cmath>

namespace vellumo {

EditorCanvas::EditorCanvas(QWidget *parent)
    : QWidget(parent), m_view(new SceneView(this)), m_shadow(kShadow, kRadius)
{
    setAutoFillBackground(true);
    QPalette ground = palette();
    ground.setColor(QPalette::Window, VT::well);
    setPalette(ground);
    m_view->setCornerRadius(kRadius);
}

void EditorCanvas::setScene(const Scene &scene, QSizeF canvasSize, const QImage &image)
{
    const bool resized = canvasSize != m_canvasSize;
    m_canvasSize = canvasSize;
    m_view->setScene(scene, canvasSize, image.isNull() ? nullptr : &image);
    if (resized) {
        place();
        update();
    }
}

void EditorCanvas::place()
{
    const QRectF room = QRectF(rect()).adjusted(kSideMargin, kTopMargin, -kSideMargin, -kBottomMargin);
    if (m_canvasSize.isEmpty() || room.width() <= 0 || room.height() <= 0) {
        m_view->setGeometry(QRect());
        return;
    }
    // The tighter side decides: a room of 400 x 800 and a canvas of 1000 x 1600 give min(0.4, 0.5)
    // and a view of 400 x 640.
    const double scale = std::min(room.width() / m_canvasSize.width(), room.height() / m_canvasSize.height());
    const QSizeF size = m_canvasSize * scale;
    const QPointF origin = room.center() - QPointF(size.width() / 2, size.height() / 2);
    // toAlignedRect() rounds outward, so the intersection keeps the view from reaching a pixel
    // into the margins.
    m_view->setGeometry(QRectF(origin, size).toAlignedRect() & room.toAlignedRect());
}

void EditorCanvas::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    place();
}

void EditorCanvas::paintEvent(QPaintEvent *)
{
    const QRectF page = m_view->pageRect().translated(m_view->pos());
    if (page.isEmpty())
        return;
    QPainter painter(this);
    m_shadow.paint(painter, page, devicePixelRatioF());
}

} // namespace vellumo
