/*
 * Computes the shapes, colours and text positions that the controls paint with. These are free
 * functions without stored state: each call gets its font, geometry and colours from the caller or
 * the theme. The text helpers come in pairs, one that measures and one that draws, and both halves
 * of a pair share the same helper so that measured and drawn sizes agree. Functions that change
 * the painter's settings hold a PainterStateGuard while they do so.
 */
#include "ui/design/ControlPaint.h"

#include "render/PainterStateGuard.h"
#include "ui/design/VT.h"

#include <QFont>
#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <QTextLayout>
#include <QWidget>

#include <algorithm>

namespace vellumo::ControlPaint {

namespace {

double widestDigit(const QFontMetricsF &metrics)
{
    double widest = 0;
    for (char digit = '0'; digit <= '9'; ++digit)
        widest = std::max(widest, metrics.horizontalAdvance(QLatin1Char(digit)));
    return widest;
}

double advanceOf(const QFontMetricsF &metrics, QChar c, double digitCell)
{
    return c.isDigit() ? digitCell : metrics.horizontalAdvance(c);
}

// Lays `text` out in `layout` at `width`; returns the number of lines.
int layOut(QTextLayout &layout, double lineHeight, double width, Qt::Alignment alignment)
{
    QTextOption option(alignment);
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    layout.beginLayout();
    int count = 0;
    // createLine returns an invalid line once the text is used up, which ends the loop.
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(std::max(0.0, width));
        // Centres the line's natural height in its slot: with lineHeight 20 and a natural height
        // of 16, the first line starts at y 2 and the second at 22.
        line.setPosition(QPointF(0, count * lineHeight + (lineHeight - line.height()) / 2));
        ++count;
    }
    layout.endLayout();
    return count;
}

} // namespace

QPainterPath roundedRect(const QRectF &rect, double radius)
{
    // A 40 by 24 box with radius 999 gets radius 12.
    const double r = std::clamp(radius, 0.0, std::min(rect.width(), rect.height()) / 2);
    QPainterPath path;
    path.addRoundedRect(rect, r, r);
    return path;
}

QColor mix(const QColor &a, const QColor &b, double t)
{
    // Works on each channel in turn: 0.2 and 0.6 at t 0.5 give 0.4. `t` is not clamped, so callers
    // keep it within 0..1.
    const auto channel = [t](float x, float y) { return x + (y - x) * float(t); };
    return QColor::fromRgbF(channel(a.redF(), b.redF()), channel(a.greenF(), b.greenF()),
                            channel(a.blueF(), b.blueF()), channel(a.alphaF(), b.alphaF()));
}

QColor hoverVeil()
{
    QColor veil = VT::textPrimary;
    veil.setAlphaF(0.05f);
    return veil;
}

bool showsFocusRing(const QWidget *widget)
{
    // The attribute belongs to the top-level window, not the control; KeyboardFocus sets and
    // clears it there.
    return widget->hasFocus() && widget->window()->testAttribute(Qt::WA_KeyboardFocusChange);
}

void paintFocusRing(QPainter &painter, const QRectF &box, double radius)
{
    constexpr double kWidth = 1.5;
    QColor color = VT::textPrimary;
    color.setAlphaF(0.6f);
    const PainterStateGuard guard(painter);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(color, kWidth));
    // The pen straddles its path, so moving the path in by half the width (0.75) puts the ring's
    // outer edge on `box`. The radius shrinks by the same amount, 8 to 7.25, to keep the corners
    // concentric.
    const QRectF ring = box.adjusted(kWidth / 2, kWidth / 2, -kWidth / 2, -kWidth / 2);
    painter.drawPath(roundedRect(ring, std::max(0.0, radius - kWidth / 2)));
}

double tabularWidth(const QFont &font, const QString &text)
{
    const QFontMetricsF metrics(font);
    const double cell = widestDigit(metrics);
    double width = 0;
    for (const QChar c : text)
        width += advanceOf(metrics, c, cell);
    return width;
}

void drawTabularRightAligned(QPainter &painter, const QFont &font, double right, double baseline,
                             const QString &text, const QColor &color)
{
    const QFontMetricsF metrics(font);
    const double cell = widestDigit(metrics);
    // Uses the same cells as the loop below, so the last cell ends exactly at `right`.
    double x = right - tabularWidth(font, text);
    const PainterStateGuard guard(painter);
    painter.setFont(font);
    painter.setPen(color);
    for (const QChar c : text) {
        const double advance = advanceOf(metrics, c, cell);
        const double glyph = metrics.horizontalAdvance(c);
        // A digit sits centred in its cell.
        painter.drawText(QPointF(x + (advance - glyph) / 2, baseline), QString(c));
        x += advance;
    }
}

double paragraphHeight(const QFont &font, double lineHeight, const QString &text, double width)
{
    if (text.isEmpty())
        return 0;
    QTextLayout layout(text, font);
    // The height follows from the line count alone: three lines at 20 give 60, whatever the font's
    // own line height.
    return layOut(layout, lineHeight, width, Qt::AlignLeft) * lineHeight;
}

void drawParagraph(QPainter &painter, const QFont &font, double lineHeight, const QString &text,
                   const QRectF &rect, const QColor &color, Qt::Alignment alignment)
{
    if (text.isEmpty())
        return;
    QTextLayout layout(text, font);
    layOut(layout, lineHeight, rect.width(), alignment);
    const PainterStateGuard guard(painter);
    painter.setPen(color);
    layout.draw(&painter, rect.topLeft());
}

} // namespace vellumo::ControlPaint
