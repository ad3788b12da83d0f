/*
 * Paints the application icon in code, from the ground up: a rounded tile with a gradient, its
 * outline, then the brand mark in the middle. All measures derive from the requested size, so each
 * size is drawn afresh instead of being scaled from another.
 */
#include "AppIcon.h"

#include "ui/design/VT.h"
#include "ui/design/VellumoMark.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

namespace vellumo {

namespace {

// Shares of the icon's side.
constexpr double kMargin = 0.0625;
// This and the mark's share are applied to the tile left inside the margin: at 512 pixels the
// margin is 32, the tile 448 and the radius 89.6.
constexpr double kCornerRadius = 0.2;
constexpr double kMarkSide = 0.56;

} // namespace

QImage paintAppIcon(int size)
{
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);

    const double margin = kMargin * size;
    const QRectF tile(margin, margin, size - 2 * margin, size - 2 * margin);
    const double radius = kCornerRadius * tile.width();
    QPainterPath shape;
    shape.addRoundedRect(tile, radius, radius);
    QLinearGradient ground(tile.topLeft(), tile.bottomLeft());
    ground.setColorAt(0, VT::raised);
    ground.setColorAt(1, VT::window);
    painter.fillPath(shape, ground);
    // Grows with the icon, 4 pixels at 512, but stays at least one pixel wide: 48 / 128 would give
    // only 0.375.
    const double line = std::max(1.0, size / 128.0);
    painter.setPen(QPen(VT::hairlineStrong, line));
    painter.drawPath(shape);

    const double side = kMarkSide * tile.width();
    const QRectF markBox(tile.center().x() - side / 2, tile.center().y() - side / 2, side, side);
    MarkLook look;
    look.filled = true;
    paintMark(painter, markBox, look);
    painter.end();
    return image;
}

QIcon appIcon()
{
    QIcon icon;
    // QPixmap needs a running QGuiApplication, so this cannot be called before one exists.
    for (int size : kAppIconSizes)
        icon.addPixmap(QPixmap::fromImage(paintAppIcon(size)));
    return icon;
}

} // namespace vellumo
