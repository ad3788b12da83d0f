/*
 * Draws a title and subtitle beside a child switch, which alone holds the on value. A tap on the
 * row or on the switch only emits flipped with the wanted value; the shown value changes when the
 * owner answers with setOn. sizeHint reserves the height, resizeEvent places the switch, and
 * paintEvent takes the switch's left edge as the limit for the text.
 */
#include "ui/panels/ToggleRow.h"

#include "ui/design/ControlPaint.h"
#include "ui/design/Switch.h"
#include "ui/design/VT.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>

#include <cmath>

namespace vellumo {

ToggleRow::ToggleRow(const QString &title, const QString &subtitle, bool on, QWidget *parent)
    : TapButton(parent), m_subtitle(subtitle), m_switch(new Switch(on, kSwitchScale, this))
{
    setText(title);
    setAccessibleName(title);
    setAccessibleDescription(subtitle);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    // The switch is not touched here, so a listener that refuses the change simply doesn't call
    // setOn and the row stays as it was.
    connect(this, &QAbstractButton::clicked, this, [this] { Q_EMIT flipped(!isOn()); });
    // The switch flips its own look at once; the row's value follows the page.
    connect(m_switch, &QAbstractButton::toggled, this, [this](bool now) {
        // Without the blocker, putting the old value back would emit toggled again and re-enter
        // this handler.
        const QSignalBlocker blocker(m_switch);
        m_switch->setChecked(!now);
        Q_EMIT flipped(now);
    });
}

void ToggleRow::setSubtitle(const QString &subtitle)
{
    if (subtitle == m_subtitle)
        return;
    m_subtitle = subtitle;
    setAccessibleDescription(subtitle);
    update();
}

bool ToggleRow::isOn() const
{
    return m_switch->isChecked();
}

void ToggleRow::setOn(bool on)
{
    // Unblocked, a value set by the owner would run the toggled handler, which would revert it and
    // emit flipped.
    const QSignalBlocker blocker(m_switch);
    m_switch->setChecked(on);
}

QSize ToggleRow::sizeHint() const
{
    // The taller of the text block and the switch decides. With lines of 18 and 16 and a switch 24
    // high, 18 + 2 + 16 = 36 wins, and the insets make it 44.
    const double text = VT::lineHeight(VT::label) + kSubtitleGap + VT::lineHeight(VT::small);
    const double height = std::max(text, double(m_switch->sizeHint().height())) + 2 * kInset;
    return QSize(200, int(std::ceil(height)));
}

void ToggleRow::resizeEvent(QResizeEvent *)
{
    const QSize hint = m_switch->sizeHint();
    // Flush right and vertically centred; an odd spare pixel goes below, so 21 spare gives 10
    // above and 11 below.
    m_switch->setGeometry(width() - hint.width(), (height() - hint.height()) / 2, hint.width(),
                          hint.height());
}

void ToggleRow::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    const QRectF box = QRectF(rect()).adjusted(0, kInset, 0, -kInset);
    paintFeedback(painter, ControlPaint::roundedRect(box, VT::radiusSmall), VT::textPrimary);

    // Leaves 8 free before the switch: with its left edge at 160 the text is elided at 152.
    const double textWidth = m_switch->x() - 8;
    const double titleHeight = VT::lineHeight(VT::label);
    const double subtitleHeight = VT::lineHeight(VT::small);
    const double top = box.center().y() - (titleHeight + kSubtitleGap + subtitleHeight) / 2;
    const QFont titleFont = VT::font(VT::label);
    const QFont subtitleFont = VT::font(VT::small);
    painter.setFont(titleFont);
    painter.setPen(VT::textPrimary);
    painter.drawText(QRectF(0, top, textWidth, titleHeight), Qt::AlignLeft | Qt::AlignVCenter,
                     QFontMetricsF(titleFont).elidedText(text(), Qt::ElideRight, textWidth));
    painter.setFont(subtitleFont);
    painter.setPen(VT::textMuted);
    painter.drawText(QRectF(0, top + titleHeight + kSubtitleGap, textWidth, subtitleHeight),
                     Qt::AlignLeft | Qt::AlignVCenter,
                     QFontMetricsF(subtitleFont).elidedText(m_subtitle, Qt::ElideRight, textWidth));

    if (ControlPaint::showsFocusRing(this))
        ControlPaint::paintFocusRing(painter, box.adjusted(1, 1, -1, -1), VT::radiusSmall - 1);
}

} // namespace vellumo
