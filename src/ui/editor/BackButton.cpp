#include "ui/editor/BackButton.h"

#include "ui/design/ControlPaint.h"
#include "ui/design/Icons.h"
#include "ui/design/VT.h"

#include <QPainter>
#include <QPainterPath>

namespace vellumo {

BackButton::BackButton(QWidget *parent) : TapButton(parent)
{
    setFixedSize(sizeHint());
    setAccessibleName(tr("Back"));
    setToolTip(tr("Back"));
}

QSize BackButton::sizeHint() const
{
    return QSize(kIconSize + 2 * kPadding, kIconSize + 2 * kPadding);
}

void BackButton::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF box(rect());
    const QPainterPath shape = ControlPaint::roundedRect(box, VT::radiusPill);
    paintFeedback(painter, shape, VT::textPrimary);
    Icons::paint(painter, QStringLiteral("arrow_back"), VT::textPrimary,
                 box.adjusted(kPadding, kPadding, -kPadding, -kPadding));
    if (ControlPaint::showsFocusRing(this))
        ControlPaint::paintFocusRing(painter, box, VT::radiusPill);
}

} // namespace vellumo
