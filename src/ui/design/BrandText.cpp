/*
 * Measures and paints a single line of text as a mouse-transparent widget. sizeHint and paintEvent
 * both build the font from the style on each call and cache nothing, so a font change only has to
 * ask for a new layout and a repaint. Opacity affects painting alone, so a faded-out line keeps
 * its place in the layout.
 */
#include "ui/design/BrandText.h"

#include "ui/design/VellumoMark.h"

#include <QEvent>
#include <QFontMetricsF>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace vellumo {

BrandText::BrandText(const QString &text, const VT::TypeStyle &style, const QColor &color, QWidget *parent)
    : QWidget(parent), m_text(text), m_style(style), m_color(color)
{
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAccessibleName(text);
}

BrandText *BrandText::word(QWidget *parent)
{
    return new BrandText(kVellumoWord, kVellumoWordStyle, VT::textPrimary, parent);
}

BrandText *BrandText::tagline(QWidget *parent)
{
    return new BrandText(kVellumoTagline, kVellumoTaglineStyle, VT::textSecondary, parent);
}

void BrandText::setOpacity(double opacity)
{
    opacity = std::clamp(opacity, 0.0, 1.0);
    if (opacity == m_opacity)
        return;
    m_opacity = opacity;
    update();
}

QSize BrandText::sizeHint() const
{
    // The face adds the tracking after the last character too.
    const double width = QFontMetricsF(VT::font(m_style)).horizontalAdvance(m_text) - m_style.tracking;
    return QSize(int(std::ceil(std::max(0.0, width))), int(std::ceil(VT::lineHeight(m_style))));
}

bool BrandText::event(QEvent *event)
{
    // The interface face changes once "Inter" is ready and the theme is applied again.
    if (event->type() == QEvent::ApplicationFontChange || event->type() == QEvent::FontChange) {
        updateGeometry();
        update();
    }
    return QWidget::event(event);
}

void BrandText::paintEvent(QPaintEvent *)
{
    if (m_opacity <= 0)
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.setOpacity(m_opacity);
    const QFont font = VT::font(m_style);
    const QFontMetricsF metrics(font);
    // Centres ascent plus descent in the line: for a line height of 20, ascent 12 and descent 4
    // the baseline is 2 + 12 = 14.
    const double baseline =
        (VT::lineHeight(m_style) - metrics.ascent() - metrics.descent()) / 2 + metrics.ascent();
    painter.setFont(font);
    painter.setPen(m_color);
    painter.drawText(QPointF(0, baseline), m_text);
}

} // namespace vellumo
