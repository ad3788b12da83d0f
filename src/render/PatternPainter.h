#pragma once

#include "models/Color.h"
#include "models/Enums.h"

class QPainter;
class QRectF;

namespace vellumo {

// Draws the marks of a pattern in `ink` over an already filled ground. The
// cell is a 26th of the width times `scale`; noise ignores `scale`. Lengths
// are fractions of `unitWidth` when it is given (a row of pages drawn as one
// keeps the marks of one page), else of the rectangle's width.
void paintPattern(QPainter &painter, const QRectF &rect, Color ink, PatternKind kind, double scale,
                  double unitWidth = 0.0);

} // namespace vellumo
