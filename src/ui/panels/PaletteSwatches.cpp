/*
 * Paints a palette as equal rounded swatches across whatever width the layout gives; swatchRect
 * derives each place from the current width and count.
 */
#include "ui/panels/PaletteSwatches.h"

#include "ui/design/ControlPaint.h"
#include "ui/design/VT.h"

#include <QPainter>
#include <QPainterPath>

#include <algorithm>

namespace vellumo {

PaletteSwatches::PaletteSwatches(QWidget *parent) : QWidget(parent)
{
    setFixedHeight(kHeight);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

void PaletteSwatches::setPalette(const QList<Color> &palette)
{
    const QList<Color> colors = palette.mid(0, kMaxSwatches);
    if (colors == m_colors)
        return;
    m_colors = colors;
    // A repaint is enough, as the size hints do not depend on the colours.
    update();
}

QRectF PaletteSwatches::swatchRect(int index) const
{
    const auto count = double(m_colors.size());
    if (count == 0)
        return {};
    // At width 320 with five colours each swatch is (320 - 20) / 5 = 60 wide, starting at 0, 64,
    // 128. Widths too small for the gaps give 0, not a negative size.
    const double each = std::max(0.0, (width() - count * kGap) / count);
    return QRectF(index * (each + kGap), 0, each, kHeight);
}

void PaletteSwatches::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(VT::hairline, 1));
    for (int i = 0; i < m_colors.size(); ++i) {
        painter.setBrush(m_colors[i].toQColor());
        painter.drawPath(ControlPaint::roundedRect(swatchRect(i).adjusted(0.5, 0.5, -0.5, -0.5), kRadius));
    }
}

} // namespace vellumo
