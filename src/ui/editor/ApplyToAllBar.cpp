/*
 * Draws a row of icon and text around a child switch and keeps its own copy of the switch's state,
 * which picks the colours and the wording. A tap on the row is passed on as a click of the switch,
 * so either kind of tap changes the state in the one handler connected to the switch, which then
 * emits toggled.
 */
#include "ui/editor/ApplyToAllBar.h"

#include "ui/design/Icons.h"
#include "ui/design/Switch.h"
#include "ui/design/VT.h"

#include <QMouseEvent>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace vellumo {

ApplyToAllBar::ApplyToAllBar(QWidget *parent)
    : QWidget(parent), m_switch(new Switch(false, kSwitchScale, this))
{
    m_switch->setAccessibleName(tr("Apply to all pages"));
    connect(m_switch, &Switch::toggled, this, [this](bool on) {
        if (on == m_on)
            return;
        m_on = on;
        update();
        Q_EMIT toggled(on);
    });
    setCursor(Qt::PointingHandCursor);
    setFixedHeight(sizeHint().height());
}

void ApplyToAllBar::setOn(bool on)
{
    if (on == m_on)
        return;
    // Stored before the switch is told, so the handler set up in the constructor finds no change
    // and does not emit toggled.
    m_on = on;
    m_switch->setChecked(on);
    update();
}

void ApplyToAllBar::setPageCount(int count)
{
    if (count == m_pageCount)
        return;
    m_pageCount = count;
    update();
}

QString ApplyToAllBar::text() const
{
    // The word stays plural for one page as well.
    return m_on ? tr("Applying to all %1 pages").arg(m_pageCount) : tr("Applying to this page");
}

QSize ApplyToAllBar::sizeHint() const
{
    // At the hinted width the text gets 152 of the 160 pixels, as paintEvent keeps a second gap of
    // 8 before the switch.
    const int content =
        std::max({kIconSize, int(std::ceil(VT::lineHeight(VT::small))), m_switch->sizeHint().height()});
    // The hairlines above and below are part of the row.
    return QSize(kLeftInset + kIconSize + kIconGap + 160 + m_switch->sizeHint().width() + kRightInset,
                 content + 2 * kVerticalInset + 2);
}

QSize ApplyToAllBar::minimumSizeHint() const
{
    return QSize(0, sizeHint().height());
}

void ApplyToAllBar::mouseReleaseEvent(QMouseEvent *event)
{
    // A release outside the row does nothing, so a press can be dragged off to cancel it.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        m_switch->click();
    event->accept();
}

void ApplyToAllBar::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    const QSize size = m_switch->sizeHint();
    // No layout places the switch; paintEvent reads its x to know where the text must end.
    m_switch->setGeometry(width() - kRightInset - size.width(), (height() - size.height()) / 2, size.width(),
                          size.height());
}

void ApplyToAllBar::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    if (m_on)
        painter.fillRect(rect(), VT::accentTint);
    painter.fillRect(QRect(0, 0, width(), 1), VT::hairline);
    painter.fillRect(QRect(0, height() - 1, width(), 1), VT::hairline);

    const double middle = height() / 2.0;
    const QRectF icon(kLeftInset, middle - kIconSize / 2.0, kIconSize, kIconSize);
    Icons::paint(painter, QStringLiteral("layers"), m_on ? VT::accent : VT::textMuted, icon,
                 m_on ? Icons::Style::round : Icons::Style::outlined);

    // For a QRectF, right is left plus width: the icon ends at 32 and the text starts at 40.
    const double left = icon.right() + kIconGap;
    const QRectF textBox(left, 0, std::max(0.0, m_switch->x() - left - kIconGap), height());
    painter.setFont(VT::font(VT::small));
    painter.setPen(m_on ? VT::textPrimary : VT::textMuted);
    painter.drawText(textBox, Qt::AlignVCenter | Qt::AlignLeft,
                     painter.fontMetrics().elidedText(text(), Qt::ElideRight, int(textBox.width())));
}

} // namespace vellumo
