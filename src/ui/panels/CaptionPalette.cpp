/*
 * Shows a fixed list of colours as round swatches, flows them into rows by the available width and
 * reports the one clicked. The palette builds one swatch per entry of `colors`, in that order, so
 * an index means the same in both lists. A click only emits `picked`; the ring moves when the
 * owner calls `setCurrent`. `heightForWidth` and `resizeEvent` both rely on `columns`, which keeps
 * the reserved height in step with the rows placed.
 */
#include "ui/panels/CaptionPalette.h"

#include "ui/design/ControlPaint.h"
#include "ui/design/VT.h"

#include <QPainter>
#include <QPainterPath>

#include <algorithm>

namespace vellumo {

namespace {

constexpr double kRestingBorder = 1;
constexpr double kCurrentBorder = 3;

} // namespace

ColorSwatch::ColorSwatch(Color color, QWidget *parent) : TapButton(parent, true), m_color(color)
{
    setAccessibleName(QStringLiteral("Colour #%1").arg(color.argb(), 8, 16, QLatin1Char('0')).toUpper());
    setFixedSize(kSize, kSize);
}

bool ColorSwatch::hitButton(const QPoint &pos) const
{
    // Compares squared distances, limiting hits to the circle of radius 17: the corner (0, 0)
    // gives 578, above 289, and misses, while (17, 0) gives exactly 289 and hits.
    const QPointF d = QPointF(pos) - QRectF(rect()).center();
    return d.x() * d.x() + d.y() * d.y() <= kSize * kSize / 4.0;
}

void ColorSwatch::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF box = QRectF(rect());
    QPainterPath circle;
    circle.addEllipse(box);
    painter.fillPath(circle, QColor::fromRgba(m_color.argb()));
    paintFeedback(painter, circle, VT::textPrimary);

    const bool current = isSelected();
    const double border = current ? kCurrentBorder : kRestingBorder;
    painter.setPen(QPen(current ? VT::accent : VT::hairline, border));
    painter.setBrush(Qt::NoBrush);
    // A pen is centred on its path, so the ellipse moves in by half the border; a border of 3
    // needs 1.5 to stay inside the widget.
    painter.drawEllipse(box.adjusted(border / 2, border / 2, -border / 2, -border / 2));

    if (ControlPaint::showsFocusRing(this))
        ControlPaint::paintFocusRing(painter, box.adjusted(1, 1, -1, -1), kSize / 2.0 - 1);
}

CaptionPalette::CaptionPalette(QWidget *parent) : QWidget(parent)
{
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    for (const Color color : colors()) {
        auto *swatch = new ColorSwatch(color, this);
        connect(swatch, &QAbstractButton::clicked, this, [this, color] { Q_EMIT picked(color); });
        m_swatches.append(swatch);
    }
}

const QList<Color> &CaptionPalette::colors()
{
    static const QList<Color> colors{
        Color(0xFFFFFFFF), Color(0xFFE8EAF0), Color(0xFF9AA2B4), Color(0xFF14161A),
        Color(0xFF000000), Color(0xFF6D5BF6), Color(0xFF4D8FFF), Color(0xFF00C9A7),
        Color(0xFFFFC857), Color(0xFFFF7A59), Color(0xFFE5484D), Color(0xFFFF6AD5),
    };
    return colors;
}

void CaptionPalette::setCurrent(Color color)
{
    // Visits every swatch, so the previous ring is cleared in the same pass.
    for (ColorSwatch *swatch : m_swatches)
        swatch->setSelected(swatch->color().argb() == color.argb());
}

std::optional<int> CaptionPalette::ringed() const
{
    for (int i = 0; i < m_swatches.size(); ++i) {
        if (m_swatches[i]->isSelected())
            return i;
    }
    return std::nullopt;
}

int CaptionPalette::columns(int width) const
{
    // Adding one gap to the width makes up for the last column having none after it: 254 gives 264
    // / 44 = 6 columns, 253 gives 5. At least one column remains however narrow the widget, which
    // also keeps the divisions by this value valid.
    return std::max(1, (width + kGap) / (ColorSwatch::kSize + kGap));
}

int CaptionPalette::heightForWidth(int width) const
{
    // Rounds up to whole rows: 12 swatches in 5 columns give 16 / 5 = 3 rows, 122 high with the
    // two gaps.
    const int rows = (int(m_swatches.size()) + columns(width) - 1) / columns(width);
    return rows * ColorSwatch::kSize + (rows - 1) * kGap;
}

QSize CaptionPalette::sizeHint() const
{
    const int perRow = 6;
    const int width = perRow * ColorSwatch::kSize + (perRow - 1) * kGap;
    return QSize(width, heightForWidth(width));
}

QSize CaptionPalette::minimumSizeHint() const
{
    return QSize(ColorSwatch::kSize, ColorSwatch::kSize);
}

void CaptionPalette::resizeEvent(QResizeEvent *)
{
    const int perRow = columns(width());
    for (int i = 0; i < m_swatches.size(); ++i) {
        // With 6 per row, swatch 7 lands in row 1, column 1, at (44, 44).
        const int row = i / perRow;
        const int column = i % perRow;
        m_swatches[i]->move(column * (ColorSwatch::kSize + kGap), row * (ColorSwatch::kSize + kGap));
    }
}

} // namespace vellumo
