/*
 * Draws one inspector tab as an icon over a label, with an accent underline when selected. The
 * selected flag picks the colour and the label's weight, while a separate motion object supplies
 * the underline's width, so setSelectedTab has to update both.
 */
#include "ui/editor/InspectorTabButton.h"

#include "ui/design/ControlPaint.h"
#include "ui/design/StateMotion.h"
#include "ui/design/VT.h"

#include <QPainter>
#include <QPainterPath>

namespace vellumo {

// The motion starts from the same state as the flag, so the first paint has them in agreement.
InspectorTabButton::InspectorTabButton(const QString &label, const QString &icon, Icons::Style style,
                                       bool selected, QWidget *parent)
    : TapButton(parent, true), m_icon(icon), m_style(style), m_motion(new StateMotion(this, selected))
{
    setText(label);
    setAccessibleName(label);
    setSelected(selected);
}

void InspectorTabButton::setSelectedTab(bool selected)
{
    setSelected(selected);
    m_motion->setOn(selected);
    update();
}

// Scales the full width by the motion's value, so at 0.5 the underline is half as wide.
double InspectorTabButton::underlineWidth() const
{
    return kUnderlineWidth * m_motion->value();
}

void InspectorTabButton::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF box(rect());
    paintFeedback(painter, ControlPaint::roundedRect(box, VT::radiusSmall), VT::textPrimary);

    const bool selected = isSelected();
    const QColor color = selected ? VT::textPrimary : VT::textMuted;
    const QFont font = VT::font(VT::small.withSize(kLabelSize).withWeight(selected ? 600 : 500));
    const double labelHeight = QFontMetricsF(font).height();
    // Icon, gap and label are centred as one block; the underline takes no part in the sum and
    // lies over the bottom edge.
    const double top = (box.height() - kIconSize - kLabelGap - labelHeight) / 2;
    Icons::paint(painter, m_icon, color, QRectF((box.width() - kIconSize) / 2, top, kIconSize, kIconSize),
                 m_style);
    painter.setFont(font);
    painter.setPen(color);
    painter.drawText(QRectF(0, top + kIconSize + kLabelGap, box.width(), labelHeight), Qt::AlignCenter,
                     text());

    const double width = underlineWidth();
    // The test is on the width and not on the flag, so the underline follows the motion even where
    // the flag has already changed. Being centred, it grows and shrinks evenly from the middle.
    if (width > 0) {
        const QRectF pill((box.width() - width) / 2, box.height() - kUnderlineHeight, width,
                          kUnderlineHeight);
        painter.fillPath(ControlPaint::roundedRect(pill, VT::radiusPill), VT::accent);
    }
    if (ControlPaint::showsFocusRing(this))
        ControlPaint::paintFocusRing(painter, box, VT::radiusSmall);
}

} // namespace vellumo
