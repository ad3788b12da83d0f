#pragma once

#include "models/Color.h"
#include "models/TextBlock.h"
#include "render/PageRow.h"

#include <QList>
#include <QRectF>
#include <QSizeF>

class QImage;

namespace vellumo {

struct Scene;

// A caption colour counts as reading on what lies under its lines when all
// but this share of that area gives it the ratio: a sparkle or a dot under a
// line does not count against the colour, a half of the line on another
// ground does.
inline constexpr double kSpeckShare = 0.1;

// The ratio (1 to 21) that all but kSpeckShare of the area under `lines`
// gives `color` on `ground`, the background drawn at `scale` of the canvas
// the lines are laid out on; 21 without any area under them.
double readingContrast(Color color, const QImage &ground, double scale, const QList<QRectF> &lines);

// The caption as a page turned for the wide canvas `size` draws it. Turned,
// the caption moves into a column beside the device, over a part of the
// background its colours were not chosen for: each colour (the headline's,
// and the subhead's) stays where it reads there at 3:1, or at least as well
// as it reads on the page as designed at `designSize` when that is less; one
// that reads worse takes white or dark ink, whichever reads better on what
// lies under its lines. `shot` is the page's screenshot, or null, for a
// background drawn from it. A page that is not turned at `size` keeps its
// caption as it is.
// `row` is the page's place in its project's row, which sets its lines.
TextBlock turnedCaption(const Scene &scene, const QImage *shot, QSizeF size, QSizeF designSize,
                        const PageRow &row = {});

} // namespace vellumo
