/*
 * Draws one page centred in the widget, doing its arithmetic in whole device pixels. setScene
 * stores the page, canvas size and screenshot and schedules a repaint; paintEvent then asks
 * m_preview for an image that fits the current bounds and draws it. pageRect works out the same
 * position without drawing, so its centring and that of paintEvent have to stay in step.
 */
#include "ui/SceneView.h"

#include <QPainter>
#include <QPainterPath>

#include <cmath>

namespace vellumo {

namespace {

// Keeps a size that is a whole number of device pixels from losing one to
// rounding.
constexpr double kPixelSlack = 1e-6;

// Width of the size hint; the height follows the page's aspect ratio.
constexpr int kHintWidth = 240;

} // namespace

SceneView::SceneView(QWidget *parent) : QWidget(parent)
{
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    // Layouts ask for heightForWidth only when the policy carries this flag.
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
}

SceneView::SceneView(const Scene &scene, QSizeF canvasSize, const QImage *image,
                     std::optional<double> cornerRadius, QWidget *parent)
    : SceneView(parent)
{
    m_cornerRadius = cornerRadius;
    setScene(scene, canvasSize, image);
}

void SceneView::setScene(const Scene &scene, QSizeF canvasSize, const QImage *image)
{
    m_scene = scene;
    // Compared before the old size is overwritten. Only a new canvas size can change the aspect
    // ratio, so only then does the layout need to ask again.
    const bool resized = canvasSize != m_canvasSize;
    m_canvasSize = canvasSize;
    m_image = image ? *image : QImage();
    if (resized)
        updateGeometry();
    update();
}

void SceneView::setCornerRadius(std::optional<double> radius)
{
    m_cornerRadius = radius;
    update();
}

QSize SceneView::devicePixelBounds() const
{
    const double dpr = devicePixelRatioF();
    // A product that comes out as 299.9999999 still counts as 300, while 101 units at a ratio of
    // 1.5 give 151.5 and round down to 151.
    return QSize(int(std::floor(width() * dpr + kPixelSlack)), int(std::floor(height() * dpr + kPixelSlack)));
}

QRectF SceneView::pageRect() const
{
    if (!m_scene)
        return {};
    const QSize bounds = devicePixelBounds();
    const QSize page = ScenePreview::fittedSize(m_canvasSize, bounds);
    if (page.isEmpty())
        return {};
    const double dpr = devicePixelRatioF();
    // Integer division keeps the origin on a whole device pixel: bounds 301 wide and a page 200
    // wide give 50, which at a ratio of 2 is 25 in widget units.
    const QPoint origin((bounds.width() - page.width()) / 2, (bounds.height() - page.height()) / 2);
    return QRectF(QPointF(origin) / dpr, QSizeF(page) / dpr);
}

QSize SceneView::sizeHint() const
{
    return QSize(kHintWidth, heightForWidth(kHintWidth));
}

bool SceneView::hasHeightForWidth() const
{
    return !m_canvasSize.isEmpty();
}

int SceneView::heightForWidth(int width) const
{
    // Without a canvas size the hint is square, which also avoids dividing by zero. A canvas of
    // 1000 by 2000 turns a width of 240 into a height of 480.
    if (m_canvasSize.isEmpty())
        return width;
    return int(std::lround(width * m_canvasSize.height() / m_canvasSize.width()));
}

void SceneView::paintEvent(QPaintEvent *)
{
    if (!m_scene)
        return;
    const QSize bounds = devicePixelBounds();
    const QImage &page =
        m_preview.render(*m_scene, m_image.isNull() ? nullptr : &m_image, m_canvasSize, bounds);
    if (page.isNull())
        return;

    QPainter painter(this);
    // Work in device pixels, so the page lands on whole pixels unresampled.
    const double dpr = devicePixelRatioF();
    // Cancels the painter's own scaling, so one unit is one device pixel from here on. The corner
    // radius, given in widget units, is therefore multiplied by the ratio below.
    painter.scale(1 / dpr, 1 / dpr);
    const QPoint origin((bounds.width() - page.width()) / 2, (bounds.height() - page.height()) / 2);
    if (!m_cornerRadius || *m_cornerRadius <= 0) {
        painter.drawImage(origin, page);
        return;
    }
    // One antialiased fill: a clip would leave the corners jagged.
    const double radius = *m_cornerRadius * dpr;
    QPainterPath path;
    path.addRoundedRect(QRectF(origin, page.size()), radius, radius);
    QBrush brush(page);
    // A textured brush starts at the painter's origin, not at the path. Without the shift, a page
    // centred at x = 50 would show its image displaced by 50 pixels and repeated at the edge.
    brush.setTransform(QTransform::fromTranslate(origin.x(), origin.y()));
    painter.setRenderHint(QPainter::Antialiasing);
    painter.fillPath(path, brush);
}

} // namespace vellumo
