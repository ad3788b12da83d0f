#pragma once

#include "ui/design/VT.h"

#include <QColor>
#include <QPixmap>
#include <QString>

class QPainter;
class QRectF;

namespace vellumo::Icons {

// Icons are drawn and cached on the GUI thread only.

// The two Material icon styles shipped under the assets' "icons/".
enum class Style { round, outlined };

// Icon size and colour of the theme when a screen names none.
inline constexpr int kDefaultSize = 20;
inline constexpr QColor kDefaultColor = VT::textSecondary;

// The Material icon `name` (its file name without ".svg", e.g. "refresh")
// drawn `size` logical pixels square in `color`, at the application's device
// pixel ratio. Rendered once per name, style, colour, size and ratio, then
// cached. Null when the icon does not exist.
QPixmap get(const QString &name, const QColor &color = kDefaultColor, int size = kDefaultSize,
            Style style = Style::round);

// The same at an explicit device pixel ratio.
QPixmap get(const QString &name, const QColor &color, int size, Style style, double devicePixelRatio);

// Draws the icon into `target` at the painter's device pixel ratio; draws
// nothing when the icon does not exist.
void paint(QPainter &painter, const QString &name, const QColor &color, const QRectF &target,
           Style style = Style::round);

bool exists(const QString &name, Style style = Style::round);

} // namespace vellumo::Icons
