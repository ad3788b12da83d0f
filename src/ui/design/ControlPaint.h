#pragma once

#include <QColor>
#include <QString>
#include <Qt>

class QFont;
class QPainter;
class QPainterPath;
class QRectF;
class QWidget;

// Drawing rules shared by the controls: shapes, hover, focus and disabled
// looks, and figures that do not jitter.
namespace vellumo::ControlPaint {

// Opacity of a disabled control's content.
inline constexpr double kDisabledOpacity = 0.38;

// A rounded rectangle whose radius is capped at half the shorter side, so a
// radius of 999 draws a pill or a circle.
QPainterPath roundedRect(const QRectF &rect, double radius);

// Linear interpolation of two colours, alpha included (t 0 gives `a`).
QColor mix(const QColor &a, const QColor &b, double t);

// The veil laid over a control's fill while the pointer rests on it.
QColor hoverVeil();

// True when `widget` has focus that the keyboard gave it: a window shown or
// a control clicked does not draw a ring.
bool showsFocusRing(const QWidget *widget);

// The ring of keyboard focus, 1.5 wide, just inside `box`.
void paintFocusRing(QPainter &painter, const QRectF &box, double radius);

// `text` with every digit in a cell as wide as the widest digit, so a value
// readout keeps its width while it changes (the face's own figures are
// proportional, and this Qt has no way to ask for tabular ones).
double tabularWidth(const QFont &font, const QString &text);

// Draws `text` as tabularWidth lays it out, right-aligned to `right`, on the
// baseline `baseline`.
void drawTabularRightAligned(QPainter &painter, const QFont &font, double right, double baseline,
                             const QString &text, const QColor &color);

// The height of `text` wrapped at `width` in lines `lineHeight` tall.
double paragraphHeight(const QFont &font, double lineHeight, const QString &text, double width);

// Draws `text` wrapped at the width of `rect` from its top, each line
// `lineHeight` tall with the glyphs centred in it.
void drawParagraph(QPainter &painter, const QFont &font, double lineHeight, const QString &text,
                   const QRectF &rect, const QColor &color, Qt::Alignment alignment = Qt::AlignLeft);

} // namespace vellumo::ControlPaint
