/*
 * Shows wrapped text in one style and colour. Measuring and painting use the same font, line
 * height and text, so the height a layout grants for a width fits what is drawn at that width.
 */
#include "ui/design/Paragraph.h"

#include "ui/design/ControlPaint.h"

#include <QFontMetricsF>
#include <QPainter>

#include <cmath>

namespace vellumo {

Paragraph::Paragraph(const QString &text, const VT::TypeStyle &style, const QColor &color, QWidget *parent)
    : QWidget(parent), m_text(text), m_style(style), m_color(color)
{
    setAccessibleName(text);
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
}

void Paragraph::setText(const QString &text)
{
    if (text == m_text)
        return;
    m_text = text;
    setAccessibleName(text);
    // New text may wrap to another number of lines, so the layout has to ask again; a new colour
    // or alignment only needs a repaint.
    updateGeometry();
    update();
}

void Paragraph::setColor(const QColor &color)
{
    if (color == m_color)
        return;
    m_color = color;
    update();
}

void Paragraph::setAlignment(Qt::Alignment alignment)
{
    m_alignment = alignment;
    update();
}

void Paragraph::setPreferredWidth(int width)
{
    m_preferredWidth = width;
    updateGeometry();
}

int Paragraph::heightForWidth(int width) const
{
    // Rounded up, since a fraction cut off would clip the last line: 39.15 asks for 40.
    return int(
        std::ceil(ControlPaint::paragraphHeight(VT::font(m_style), VT::lineHeight(m_style), m_text, width)));
}

QSize Paragraph::sizeHint() const
{
    // With no preferred width, the hint is the whole text on one line.
    const int width = m_preferredWidth > 0
                          ? m_preferredWidth
                          : int(std::ceil(QFontMetricsF(VT::font(m_style)).horizontalAdvance(m_text)));
    return QSize(width, heightForWidth(width));
}

void Paragraph::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::TextAntialiasing);
    ControlPaint::drawParagraph(painter, VT::font(m_style), VT::lineHeight(m_style), m_text, QRectF(rect()),
                                m_color, m_alignment);
}

} // namespace vellumo
