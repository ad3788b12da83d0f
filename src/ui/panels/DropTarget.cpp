/*
 * Paints a fixed-height tile that works as one large button, with an icon and a caption centred as
 * a group. The caption is the button's own text, so changing that text changes what is drawn.
 * Painting goes from ground to press feedback to content to focus ring, each over the one before.
 */
#include "ui/panels/DropTarget.h"

#include "ui/design/ControlPaint.h"
#include "ui/design/Icons.h"
#include "ui/design/VT.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>

namespace vellumo {

namespace {

// Between the icon and the text under it.
constexpr double kIconGap = 6;

} // namespace

DropTarget::DropTarget(QWidget *parent) : TapButton(parent)
{
    setText(QStringLiteral("No screenshot yet"));
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setFixedHeight(kHeight);
    setCursor(Qt::PointingHandCursor);
}

QSize DropTarget::sizeHint() const
{
    return QSize(240, kHeight);
}

QSize DropTarget::minimumSizeHint() const
{
    return QSize(kIconSize, kHeight);
}

void DropTarget::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // Half a pixel in on each side puts the 1-pixel border on whole pixels and keeps it inside the
    // widget.
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    const QPainterPath shape = ControlPaint::roundedRect(box, kRadius);
    painter.setPen(QPen(VT::hairline, 1));
    painter.setBrush(VT::raised);
    painter.drawPath(shape);
    paintFeedback(painter, shape, VT::textMuted);

    const QFont font = VT::font(VT::small);
    const double textHeight = QFontMetricsF(font).height();
    // Centres icon, gap and text as one block: with a text height of 16, (96 - 24 - 6 - 16) / 2
    // leaves 25 above the icon.
    const double top = (height() - kIconSize - kIconGap - textHeight) / 2;
    Icons::paint(painter, QStringLiteral("add_photo_alternate"), VT::textMuted,
                 QRectF((width() - kIconSize) / 2.0, top, kIconSize, kIconSize), Icons::Style::outlined);
    painter.setFont(font);
    painter.setPen(VT::textMuted);
    painter.drawText(QRectF(0, top + kIconSize + kIconGap, width(), textHeight), Qt::AlignCenter, text());

    if (ControlPaint::showsFocusRing(this))
        ControlPaint::paintFocusRing(painter, box, kRadius);
}

} // namespace vellumo
