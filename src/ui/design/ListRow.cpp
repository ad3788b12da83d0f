/*
 * Sizes and paints a full-width row with an optional icon, a title and an optional subtitle. The
 * title is kept as the button's text and the subtitle also serves as the accessible description.
 * Height depends only on whether there is a subtitle, while the preferred width comes from the
 * text. In painting, the icon moves the text's left edge along, and both lines share the room that
 * remains.
 */
#include "ui/design/ListRow.h"

#include "ui/design/ControlPaint.h"
#include "ui/design/Icons.h"
#include "ui/design/VT.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>

#include <cmath>

namespace vellumo {

ListRow::ListRow(const QString &iconName, const QString &title, const QString &subtitle, const QColor &color,
                 QWidget *parent)
    : TapButton(parent), m_iconName(iconName), m_subtitle(subtitle), m_color(color)
{
    setText(title);
    setAccessibleDescription(subtitle);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

QSize ListRow::sizeHint() const
{
    const double title = QFontMetricsF(VT::font(VT::label)).horizontalAdvance(text());
    const double subtitle = QFontMetricsF(VT::font(VT::small)).horizontalAdvance(m_subtitle);
    const double icon = m_iconName.isEmpty() ? 0 : kIconSize + kIconGap;
    // The wider line counts: a title of 80 and a subtitle of 120 with an icon give 40 + 36 + 120 =
    // 196.
    return QSize(int(std::ceil(2 * kHorizontalInset + icon + std::max(title, subtitle))),
                 m_subtitle.isEmpty() ? kHeight : kHeightWithSubtitle);
}

QSize ListRow::minimumSizeHint() const
{
    // Leaves out the text, so a long title cannot force a menu wide; paintEvent shortens it
    // instead.
    return QSize(2 * kHorizontalInset + kIconSize, sizeHint().height());
}

void ListRow::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF box(rect());
    QPainterPath shape;
    shape.addRect(box);
    // The default-constructed QColor is invalid and stands for "no colour of its own".
    const QColor title = m_color.isValid() ? m_color : VT::textPrimary;
    const QColor icon = m_color.isValid() ? m_color : VT::textSecondary;
    paintFeedback(painter, shape, title);
    if (!isEnabled())
        painter.setOpacity(ControlPaint::kDisabledOpacity);

    double x = kHorizontalInset;
    if (!m_iconName.isEmpty()) {
        Icons::paint(painter, m_iconName, icon,
                     QRectF(x, box.center().y() - kIconSize / 2.0, kIconSize, kIconSize));
        x += kIconSize + kIconGap;
    }
    // Never negative, even when the row is narrower than its insets and icon.
    const double room = std::max(0.0, box.width() - x - kHorizontalInset);
    const double titleHeight = VT::lineHeight(VT::label);
    const double subtitleHeight = m_subtitle.isEmpty() ? 0 : VT::lineHeight(VT::small);
    // Centres the two lines as one block: in a row 60 high, lines of 20 and 16 start at 12.
    // Without a subtitle its height is 0 and the title is centred alone.
    const double top = (box.height() - titleHeight - subtitleHeight) / 2;
    const QFont titleFont = VT::font(VT::label);
    painter.setFont(titleFont);
    painter.setPen(title);
    painter.drawText(QRectF(x, top, room, titleHeight), Qt::AlignLeft | Qt::AlignVCenter,
                     QFontMetricsF(titleFont).elidedText(text(), Qt::ElideRight, room));
    if (!m_subtitle.isEmpty()) {
        const QFont subtitleFont = VT::font(VT::small);
        painter.setFont(subtitleFont);
        painter.setPen(VT::textMuted);
        painter.drawText(QRectF(x, top + titleHeight, room, subtitleHeight), Qt::AlignLeft | Qt::AlignVCenter,
                         QFontMetricsF(subtitleFont).elidedText(m_subtitle, Qt::ElideRight, room));
    }
    // Restores full opacity so that the ring is not drawn faded.
    painter.setOpacity(1);
    if (ControlPaint::showsFocusRing(this))
        ControlPaint::paintFocusRing(painter, box.adjusted(4, 2, -4, -2), VT::radiusSmall);
}

} // namespace vellumo
