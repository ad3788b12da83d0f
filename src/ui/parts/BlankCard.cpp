/*
 * Gives StripCard a fixed box size and the name "Blank", and paints a plus into the box; the
 * border, name line and selected look come from the base.
 */
#include "ui/parts/BlankCard.h"

#include "ui/design/Icons.h"
#include "ui/design/VT.h"

#include <QPainter>

namespace vellumo {

BlankCard::BlankCard(bool selected, QWidget *parent)
    : StripCard(QStringLiteral("Blank"), kBoxSize, selected, parent)
{
    setAccessibleName(QStringLiteral("Blank project"));
}

void BlankCard::paintContent(QPainter &painter, const QRectF &box)
{
    const QSizeF icon(kIconSize, kIconSize);
    // In the 54.4 by 82 box the icon's corner lands 16.2 across and 30 down.
    Icons::paint(painter, QStringLiteral("add"), VT::textSecondary,
                 QRectF(box.center() - QPointF(icon.width() / 2, icon.height() / 2), icon));
}

} // namespace vellumo
