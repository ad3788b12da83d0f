#include "ui/home/TileMenuButton.h"

#include "ui/design/ControlPaint.h"
#include "ui/design/Icons.h"
#include "ui/design/VT.h"

#include <QPainter>
#include <QPainterPath>

namespace vellumo {

TileMenuButton::TileMenuButton(QWidget *parent) : TapButton(parent)
{
    setFixedSize(sizeHint());
    setAccessibleName(tr("Project actions"));
}

QSize TileMenuButton::sizeHint() const
{
    return QSize(kIconSize + 2 * kPadding, kIconSize + 2 * kPadding);
}

void TileMenuButton::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF box(rect());
    const QPainterPath shape = ControlPaint::roundedRect(box, VT::radiusSmall);
    paintFeedback(painter, shape, VT::textPrimary);
    Icons::paint(painter, QStringLiteral("more_horiz"), VT::textMuted,
                 box.adjusted(kPadding, kPadding, -kPadding, -kPadding));
    if (ControlPaint::showsFocusRing(this))
        ControlPaint::paintFocusRing(painter, box, VT::radiusSmall);
}

} // namespace vellumo
