#include "ui/design/MiniAction.h"

#include "ui/design/ControlPaint.h"
#include "ui/design/Icons.h"
#include "ui/design/VT.h"

#include <QPainter>
#include <QPainterPath>

namespace vellumo {

MiniAction::MiniAction(const QString &iconName, QWidget *parent) : TapButton(parent), m_iconName(iconName)
{
    setFixedSize(sizeHint());
}

QSize MiniAction::sizeHint() const
{
    return QSize(kIconSize + 2 * kPadding, kIconSize + 2 * kPadding);
}

void MiniAction::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF box(rect());
    const QPainterPath shape = ControlPaint::roundedRect(box, VT::radiusSmall);
    paintFeedback(painter, shape, VT::textPrimary);
    if (!isEnabled())
        painter.setOpacity(ControlPaint::kDisabledOpacity);
    Icons::paint(painter, m_iconName, VT::textMuted, box.adjusted(kPadding, kPadding, -kPadding, -kPadding));
    if (ControlPaint::showsFocusRing(this))
        ControlPaint::paintFocusRing(painter, box, VT::radiusSmall);
}

} // namespace vellumo
