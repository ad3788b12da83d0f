/*
 * Sizes and paints a bordered button whose content is an optional icon followed by a label.
 * sizeHint and paintEvent use the same insets, border and label style, so a button at its hinted
 * size shows the label in full. Setters that can alter the size call updateGeometry, while a new
 * colour only repaints. Pointer feedback comes from TapButton, the shapes and focus ring from
 * ControlPaint.
 */
#include "ui/design/GhostButton.h"

#include "ui/design/ControlPaint.h"
#include "ui/design/Icons.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>

#include <cmath>

namespace vellumo {

namespace {

constexpr double kBorder = 1;
constexpr int kLabelWeight = 600;

VT::TypeStyle labelStyle()
{
    return VT::label.withWeight(kLabelWeight);
}

} // namespace

GhostButton::GhostButton(const QString &label, const QString &iconName, bool expand, const QColor &color,
                         QWidget *parent)
    : TapButton(parent), m_iconName(iconName), m_color(color), m_expand(false)
{
    setText(label);
    // Goes through the setter because the size policy has to be set along with the flag.
    setExpand(expand);
}

void GhostButton::setLabel(const QString &label)
{
    setText(label);
    updateGeometry();
}

void GhostButton::setIconName(const QString &iconName)
{
    m_iconName = iconName;
    updateGeometry();
    update();
}

void GhostButton::setColor(const QColor &color)
{
    m_color = color;
    update();
}

void GhostButton::setExpand(bool expand)
{
    m_expand = expand;
    setSizePolicy(expand ? QSizePolicy::Expanding : QSizePolicy::Fixed, QSizePolicy::Fixed);
    updateGeometry();
}

QSize GhostButton::sizeHint() const
{
    // A label 60 wide with an icon takes 60 + 17 + 8 = 85, and the insets and border add 2 * 17,
    // giving 119.
    double width = QFontMetricsF(VT::font(labelStyle())).horizontalAdvance(text());
    double height = VT::lineHeight(labelStyle());
    if (!m_iconName.isEmpty()) {
        width += kIconSize + kIconGap;
        // The icon and label share a row, so the taller of the two decides the height.
        height = std::max(height, double(kIconSize));
    }
    return QSize(int(std::ceil(width + 2 * (kHorizontalInset + kBorder))),
                 int(std::ceil(height + 2 * (kVerticalInset + kBorder))));
}

QSize GhostButton::minimumSizeHint() const
{
    // An expanding button may shrink to its insets and border, 34 wide, since paintEvent shortens
    // the label; a fixed one holds its full hint.
    return m_expand ? QSize(2 * (kHorizontalInset + int(kBorder)), sizeHint().height()) : sizeHint();
}

void GhostButton::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    const QRectF box(rect());
    const QPainterPath shape = ControlPaint::roundedRect(box, VT::radiusMedium);
    painter.fillPath(shape, VT::raised);
    paintFeedback(painter, shape, m_color);
    painter.setPen(QPen(VT::hairline, kBorder));
    painter.setBrush(Qt::NoBrush);
    // Moving the path in by half the 1-pixel pen keeps the whole border inside the widget and on
    // whole pixels.
    painter.drawPath(ControlPaint::roundedRect(box.adjusted(0.5, 0.5, -0.5, -0.5), VT::radiusMedium - 0.5));

    // Set after the box is painted, so only the icon and label fade on a disabled button.
    if (!isEnabled())
        painter.setOpacity(ControlPaint::kDisabledOpacity);
    const QFont font = VT::font(labelStyle());
    const QRectF inner = box.adjusted(kHorizontalInset + kBorder, 0, -kHorizontalInset - kBorder, 0);
    const double textWidth = QFontMetricsF(font).horizontalAdvance(text());
    const double iconRoom = m_iconName.isEmpty() ? 0 : kIconSize + kIconGap;
    // The content stays centred; a label longer than the room is cut short.
    const double contentWidth = std::min(inner.width(), iconRoom + textWidth);
    // In 100 of inner width, content of 85 starts 7.5 in. Content of 115 is capped at 100 and
    // starts at the left edge, which leaves 75 for the label after the icon.
    double x = inner.left() + (inner.width() - contentWidth) / 2;
    if (!m_iconName.isEmpty()) {
        Icons::paint(painter, m_iconName, m_color,
                     QRectF(x, box.center().y() - kIconSize / 2.0, kIconSize, kIconSize));
        x += iconRoom;
    }
    const double textRoom = inner.right() - x;
    painter.setFont(font);
    painter.setPen(m_color);
    painter.drawText(QRectF(x, 0, textRoom, box.height()), Qt::AlignLeft | Qt::AlignVCenter,
                     QFontMetricsF(font).elidedText(text(), Qt::ElideRight, textRoom));
    // The focus ring must not inherit the faded opacity.
    painter.setOpacity(1);
    if (ControlPaint::showsFocusRing(this))
        ControlPaint::paintFocusRing(painter, box.adjusted(2, 2, -2, -2), VT::radiusMedium - 2);
}

} // namespace vellumo
