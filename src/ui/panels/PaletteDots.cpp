/*
 * Paints a palette as a row of circles in a widget whose size follows the number of colours;
 * setPalette trims and stores the list that both sizing and painting read.
 */
#include "ui/panels/PaletteDots.h"

#include "ui/design/VT.h"

#include <QPainter>

namespace vellumo {

PaletteDots::PaletteDots(const QList<Color> &palette, QWidget *parent) : QWidget(parent)
{
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    setPalette(palette);
}

void PaletteDots::setPalette(const QList<Color> &palette)
{
    const QList<Color> colors = palette.mid(0, kMaxDots);
    if (colors == m_colors)
        return;
    m_colors = colors;
    // The width depends on the count, so the layout must be told as well as the painter.
    updateGeometry();
    update();
}

QSize PaletteDots::sizeHint() const
{
    return QSize(int(m_colors.size()) * (kGap + kDiameter), kDiameter);
}

void PaletteDots::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(VT::hairlineStrong, 1));
    const double top = (height() - kDiameter) / 2.0;
    for (int i = 0; i < m_colors.size(); ++i) {
        // Dots start at 4, 19, 34 and so on; the half-pixel inset keeps the border inside the
        // diameter.
        const double left = kGap + i * (kGap + kDiameter);
        painter.setBrush(m_colors[i].toQColor());
        painter.drawEllipse(QRectF(left + 0.5, top + 0.5, kDiameter - 1, kDiameter - 1));
    }
}

} // namespace vellumo
