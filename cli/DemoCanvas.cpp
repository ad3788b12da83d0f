/*
 * Paints app-screen parts onto an image from coordinates given in points, where 390 points span
 * the image's width. Each helper converts its lengths through px(), and the larger parts are built
 * from card, circle and text. All of them share one painter and set the pen or brush they need,
 * leaving it changed afterwards, so a caller that draws on the painter directly must set both
 * first. Bottom bars are placed from the height in points, which follows the image's proportions.
 */
#include "DemoCanvas.h"

#include <QPainterPath>

namespace vellumo::cli {

namespace {

const QString kFamily = QStringLiteral("Inter");

} // namespace

DemoTheme lightTheme()
{
    return {QColor(0xF4F5FA), QColor(0xFFFFFF), QColor(0x14152B),
            QColor(0x7C7F99), QColor(0xE6E7F0), QColor(0x5B5BF6)};
}

DemoTheme darkTheme()
{
    return {QColor(0x0D0F1E), QColor(0x1A1D33), QColor(0xF5F6FF),
            QColor(0x8E92B3), QColor(0x2A2E4A), QColor(0x7C7CFF)};
}

// The height is worked out from the unit, so m_unit must stay declared before m_height. A 1206 by
// 2622 image gives about 3.09 pixels per point and a height of about 848 points. The painter
// points at the image, which must outlive the canvas.
DemoCanvas::DemoCanvas(QImage &image, const DemoTheme &theme)
    : m_painter(&image), m_theme(theme), m_unit(image.width() / kWidth), m_height(image.height() / m_unit)
{
    m_painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing |
                             QPainter::SmoothPixmapTransform);
    m_painter.fillRect(image.rect(), theme.background);
}

QFont DemoCanvas::font(double size, int weight) const
{
    QFont font(kFamily);
    // Qt refuses a pixel size of zero or less, so tiny text on a small image is held at 1.
    font.setPixelSize(qMax(1, qRound(size * m_unit)));
    font.setWeight(QFont::Weight(weight));
    return font;
}

QRectF DemoCanvas::px(double x, double y, double w, double h) const
{
    return {x * m_unit, y * m_unit, w * m_unit, h * m_unit};
}

QPointF DemoCanvas::px(double x, double y) const
{
    return {x * m_unit, y * m_unit};
}

void DemoCanvas::text(double x, double y, double w, double h, const QString &text, double size, int weight,
                      const QColor &color, Qt::Alignment align)
{
    m_painter.setFont(font(size, weight));
    m_painter.setPen(color);
    m_painter.drawText(px(x, y, w, h), int(align), text);
}

void DemoCanvas::card(double x, double y, double w, double h, double radius, const QBrush &brush)
{
    m_painter.setPen(Qt::NoPen);
    m_painter.setBrush(brush);
    m_painter.drawRoundedRect(px(x, y, w, h), px(radius), px(radius));
}

void DemoCanvas::circle(double cx, double cy, double r, const QBrush &brush)
{
    m_painter.setPen(Qt::NoPen);
    m_painter.setBrush(brush);
    m_painter.drawEllipse(px(cx, cy), px(r), px(r));
}

void DemoCanvas::ring(double cx, double cy, double r, double width, double fraction, const QColor &color)
{
    QColor track = color;
    track.setAlphaF(0.22f);
    // The box bounds the middle of the stroke, so the paint reaches half the width beyond r.
    const QRectF box = px(cx - r, cy - r, 2 * r, 2 * r);
    m_painter.setBrush(Qt::NoBrush);
    m_painter.setPen(QPen(track, px(width), Qt::SolidLine, Qt::RoundCap));
    m_painter.drawEllipse(box);
    m_painter.setPen(QPen(color, px(width), Qt::SolidLine, Qt::RoundCap));
    // Qt counts arcs in sixteenths of a degree, anticlockwise from three o'clock. Starting at 90
    // degrees with a negative span fills clockwise from the top: 0.75 gives -4320, or 270 degrees.
    m_painter.drawArc(box, 90 * 16, -int(fraction * 360 * 16));
}

void DemoCanvas::pill(double x, double y, double w, double h, const QBrush &brush, const QString &label,
                      const QColor &labelColor, double size, int weight)
{
    card(x, y, w, h, h / 2, brush);
    text(x, y, w, h, label, size, weight, labelColor, Qt::AlignCenter);
}

void DemoCanvas::toggle(double x, double y, bool on)
{
    card(x, y, 51, 31, 15.5, on ? QColor(0x34C77B) : m_theme.line);
    // The knob's centre stays 15.5 from the nearer end (51 - 15.5 = 35.5), and its 13.5 radius
    // leaves a 2-point rim.
    circle(on ? x + 35.5 : x + 15.5, y + 15.5, 13.5, QColor(0xFFFFFF));
}

void DemoCanvas::progress(double x, double y, double w, double h, double fraction, const QColor &color)
{
    QColor track = color;
    track.setAlphaF(0.18f);
    card(x, y, w, h, h / 2, track);
    card(x, y, w * fraction, h, h / 2, color);
}

QLinearGradient DemoCanvas::gradient(double x1, double y1, double x2, double y2, const QColor &from,
                                     const QColor &to) const
{
    // The end points are canvas positions, not relative to the shape being filled, so callers pass
    // that shape's own corners.
    QLinearGradient gradient(px(x1, y1), px(x2, y2));
    gradient.setColorAt(0, from);
    gradient.setColorAt(1, to);
    return gradient;
}

void DemoCanvas::statusBar()
{
    const QColor ink = m_theme.text;
    text(34, 14, 60, 24, QStringLiteral("9:41"), 16, 600, ink);
    // The bars are 3, 6, 9 and 12 points tall and share a foot at y 28.
    for (int bar = 0; bar < 4; ++bar)
        card(293 + bar * 5.5, 28 - 3 * (bar + 1), 3.5, 3 * (bar + 1), 1, ink);
    m_painter.setBrush(Qt::NoBrush);
    m_painter.setPen(QPen(ink, px(2), Qt::SolidLine, Qt::RoundCap));
    // Three arcs around (324, 29), with radii 3, 6.5 and 10. Running from 50 to 130 degrees
    // centres them on straight up.
    for (int arc = 0; arc < 3; ++arc) {
        const double r = 3 + arc * 3.5;
        m_painter.drawArc(px(324 - r, 29 - r, 2 * r, 2 * r), 50 * 16, 80 * 16);
    }
    m_painter.setPen(QPen(ink, px(1.2)));
    m_painter.setBrush(Qt::NoBrush);
    m_painter.drawRoundedRect(px(338, 17, 24, 12), px(3.5), px(3.5));
    card(340, 19, 16, 8, 2, ink);
    card(363, 21, 2, 4, 1, ink);
}

void DemoCanvas::tabBar(int selected)
{
    const double top = m_height - 84;
    m_painter.fillRect(px(0, top, kWidth, 84), m_theme.surface);
    m_painter.fillRect(px(0, top, kWidth, 0.6), m_theme.line);
    const QStringList labels = {QStringLiteral("Today"), QStringLiteral("Activity"),
                                QStringLiteral("Workouts"), QStringLiteral("Profile")};
    for (int tab = 0; tab < labels.size(); ++tab) {
        // Centres run from 49 to 340.9, which leaves nearly equal margins on both sides.
        const double cx = 49 + tab * 97.3;
        const QColor color = tab == selected ? m_theme.accent : m_theme.muted;
        switch (tab) {
        case 0:
            circle(cx, top + 20, 10, color);
            // A smaller disc in the bar's own colour turns the filled one into a ring.
            circle(cx, top + 20, 5, m_theme.surface);
            break;
        case 1:
            for (int bar = 0; bar < 3; ++bar)
                card(cx - 9 + bar * 7, top + 28 - 6 * (bar + 1), 4.5, 6 * (bar + 1), 1.5, color);
            break;
        case 2:
            card(cx - 10, top + 10, 20, 20, 6, color);
            break;
        default:
            circle(cx, top + 15, 5.5, color);
            card(cx - 9, top + 23, 18, 8, 4, color);
            break;
        }
        text(cx - 45, top + 34, 90, 16, labels.at(tab), 10.5, 500, color, Qt::AlignCenter);
    }
    homeIndicator();
}

void DemoCanvas::homeIndicator()
{
    card(kWidth / 2 - 67, m_height - 13, 134, 5, 2.5, m_theme.text);
}

} // namespace vellumo::cli
