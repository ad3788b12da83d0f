/*
 * Draws a pill-shaped button with a shadow inside a larger widget. `pillSize` measures the label,
 * `pillRect` offsets that size by the shadow's room, and the size hint, hit test and painting all
 * build on these two, so they agree on where the pill is.
 */
#include "ui/home/NewProjectButton.h"

#include "ui/design/ControlPaint.h"
#include "ui/design/Icons.h"
#include "ui/design/VT.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>

#include <cmath>

namespace vellumo {

namespace {

// The primary button's type: 15, weight 600, tracking -0.2.
constexpr VT::TypeStyle kLabelStyle = VT::heading;

} // namespace

NewProjectButton::NewProjectButton(QWidget *parent) : TapButton(parent), m_shadow(kShadow, VT::radiusPill)
{
    setText(QStringLiteral("New project"));
    // The text has to be set first, because the fixed size is measured from it.
    setFixedSize(sizeHint());
}

QMargins NewProjectButton::shadowRoom()
{
    return VT::liftMargins(kShadow);
}

QSizeF NewProjectButton::pillSize() const
{
    const QFont font = VT::font(kLabelStyle);
    const double label = QFontMetricsF(font).horizontalAdvance(text());
    const double content = std::max(double(kIconSize), std::ceil(VT::lineHeight(kLabelStyle)));
    // Insets, icon and gap take 76, so a label 83.4 wide gives 159.4, rounded up to 160. The
    // height follows the taller of icon and text line.
    return QSizeF(std::ceil(2 * kHorizontalInset + kIconSize + kIconGap + label),
                  2 * kVerticalInset + content);
}

QRectF NewProjectButton::pillRect() const
{
    const QMargins room = shadowRoom();
    return QRectF(QPointF(room.left(), room.top()), pillSize());
}

QSize NewProjectButton::sizeHint() const
{
    const QSizeF pill = pillSize();
    const QMargins room = shadowRoom();
    return QSize(int(std::ceil(pill.width())) + room.left() + room.right(),
                 int(std::ceil(pill.height())) + room.top() + room.bottom());
}

bool NewProjectButton::hitButton(const QPoint &pos) const
{
    // The half-pixel shift tests the centre of the pixel under the pointer. Clicks on the shadow
    // or outside the round ends miss.
    return ControlPaint::roundedRect(pillRect(), VT::radiusPill).contains(QPointF(pos) + QPointF(0.5, 0.5));
}

void NewProjectButton::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    const QRectF pill = pillRect();
    const QPainterPath shape = ControlPaint::roundedRect(pill, VT::radiusPill);
    // Order matters: the shadow lies under the fill, and the press feedback covers the fill but
    // not the icon and label drawn later.
    m_shadow.paint(painter, pill, devicePixelRatioF());
    painter.fillPath(shape, VT::accent);
    paintFeedback(painter, shape, VT::onAccent);

    const QFont font = VT::font(kLabelStyle);
    double x = pill.left() + kHorizontalInset;
    Icons::paint(painter, QStringLiteral("add"), VT::onAccent,
                 QRectF(x, pill.center().y() - kIconSize / 2.0, kIconSize, kIconSize));
    x += kIconSize + kIconGap;
    painter.setFont(font);
    painter.setPen(VT::onAccent);
    // The extra 1 gives the label spare width against clipping at its last letter.
    painter.drawText(QRectF(x, pill.top(), pill.right() - kHorizontalInset - x + 1, pill.height()),
                     Qt::AlignLeft | Qt::AlignVCenter, text());
    if (ControlPaint::showsFocusRing(this))
        ControlPaint::paintFocusRing(painter, pill.adjusted(-3, -3, 3, 3), VT::radiusPill);
}

} // namespace vellumo
