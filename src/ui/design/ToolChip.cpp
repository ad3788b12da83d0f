/*
 * Sizes and paints a rounded box with one or two centred lines of text. sizeHint and paintEvent
 * share the same style helpers and line heights, so the text is drawn as it was measured. Fill,
 * border and label colour blend along the motion's value, while the font weight switches at the
 * halfway point.
 */
#include "ui/design/ToolChip.h"

#include "ui/design/ControlPaint.h"
#include "ui/design/StateMotion.h"
#include "ui/design/VT.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>

#include <cmath>

namespace vellumo {

namespace {

constexpr double kBorder = 1;
constexpr double kSelectedBorder = 1.5;
constexpr int kSelectedWeight = 600;
constexpr double kSublabelSize = 10.5;

VT::TypeStyle labelStyle(bool selected)
{
    return selected ? VT::label.withWeight(kSelectedWeight) : VT::label;
}

VT::TypeStyle sublabelStyle()
{
    return VT::small.withSize(kSublabelSize);
}

} // namespace

ToolChip::ToolChip(const QString &label, const QString &sublabel, bool selected, QWidget *parent)
    : TapButton(parent, true), m_motion(new StateMotion(this, selected)), m_sublabel(sublabel)
{
    setText(label);
    // Calls checkStateSet at once; the motion already holds this state, so a chip created selected
    // does not ease in.
    setChecked(selected);
    // The sublabel is not part of the button's text, so assistive technology gets it as the
    // description. setSublabel has to keep the two in step.
    setAccessibleDescription(sublabel);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

void ToolChip::setLabel(const QString &label)
{
    setText(label);
    updateGeometry();
}

void ToolChip::setSublabel(const QString &sublabel)
{
    m_sublabel = sublabel;
    setAccessibleDescription(sublabel);
    updateGeometry();
    update();
}

int ToolChip::verticalInset() const
{
    // Two-line chips use the tighter inset, 7 instead of 9, which takes back 4 pixels of the
    // height the second line adds.
    return m_sublabel.isEmpty() ? kVerticalInset : kVerticalInsetWithSublabel;
}

void ToolChip::checkStateSet()
{
    TapButton::checkStateSet();
    m_motion->setOn(isChecked());
}

QSize ToolChip::sizeHint() const
{
    // Measured at the selected weight, the wider one, so selecting a chip
    // never moves its neighbours.
    double width = QFontMetricsF(VT::font(labelStyle(true))).horizontalAdvance(text());
    double height = VT::lineHeight(VT::label);
    if (!m_sublabel.isEmpty()) {
        // The longer of the two lines decides the width.
        width = std::max(width, QFontMetricsF(VT::font(sublabelStyle())).horizontalAdvance(m_sublabel));
        height += VT::lineHeight(sublabelStyle());
    }
    // Rounds up so the text is never short of a fraction of a pixel: a width of 50.3 plus 2 * (12
    // + 1) is 76.3 and becomes 77.
    return QSize(int(std::ceil(width + 2 * (kHorizontalInset + kBorder))),
                 int(std::ceil(height + 2 * (verticalInset() + kBorder))));
}

void ToolChip::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    const double t = m_motion->value();
    const QRectF box(rect());
    const QPainterPath shape = ControlPaint::roundedRect(box, VT::radiusMedium);

    painter.fillPath(shape, ControlPaint::mix(VT::raised, VT::accentTint, t));
    paintFeedback(painter, shape, VT::textPrimary);
    // The border eases from 1 to 1.5. Insetting the path by half the current width keeps the outer
    // edge on the box, so the border thickens inwards only.
    const double border = kBorder + (kSelectedBorder - kBorder) * t;
    painter.setPen(QPen(ControlPaint::mix(VT::hairline, VT::accent, t), border));
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(ControlPaint::roundedRect(box.adjusted(border / 2, border / 2, -border / 2, -border / 2),
                                               VT::radiusMedium - border / 2));

    // Set after the fill and border, so a disabled chip dims only its text.
    if (!isEnabled())
        painter.setOpacity(ControlPaint::kDisabledOpacity);
    const double labelHeight = VT::lineHeight(VT::label);
    const double sublabelHeight = m_sublabel.isEmpty() ? 0 : VT::lineHeight(sublabelStyle());
    // Centres both lines as one block: in a height of 40 with lines of 16 and 12 the label starts
    // at 6. Without a sublabel its height counts as 0 and the label is centred alone.
    const double top = (box.height() - labelHeight - sublabelHeight) / 2;
    painter.setFont(VT::font(labelStyle(t >= 0.5)));
    painter.setPen(ControlPaint::mix(VT::textSecondary, VT::textPrimary, t));
    painter.drawText(QRectF(0, top, box.width(), labelHeight), Qt::AlignCenter, text());
    if (!m_sublabel.isEmpty()) {
        painter.setFont(VT::font(sublabelStyle()));
        painter.setPen(VT::textMuted);
        painter.drawText(QRectF(0, top + labelHeight, box.width(), sublabelHeight), Qt::AlignCenter,
                         m_sublabel);
    }
    // Ends the disabled dimming so that it does not carry over to the focus ring.
    painter.setOpacity(1);
    if (ControlPaint::showsFocusRing(this))
        ControlPaint::paintFocusRing(painter, box.adjusted(2, 2, -2, -2), VT::radiusMedium - 2);
}

} // namespace vellumo
