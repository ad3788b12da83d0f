/*
 * Shows colours as round buttons that wrap by hand-made geometry instead of a layout. The fixed
 * swatches are built once, while the recent ones are thrown away and rebuilt with each new list.
 * Every swatch passes its click on as `picked`, but the ring moves only through setCurrent, so the
 * owner has to report the chosen colour back. Height calculation and placement share the same
 * column and row arithmetic and must stay in step. Hex text is converted here in both directions.
 */
#include "ui/panels/CaptionPalette.h"

#include "ui/design/ControlPaint.h"
#include "ui/design/VT.h"

#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QRegularExpression>

#include <algorithm>

namespace vellumo {

namespace {

constexpr double kRestingBorder = 1;
constexpr double kCurrentBorder = 3;
// Between the twelve and the "Recent" label, and the label and its row.
constexpr int kRecentGap = 6;

} // namespace

ColorSwatch::ColorSwatch(Color color, QWidget *parent) : TapButton(parent, true), m_color(color)
{
    setAccessibleName(QStringLiteral("Colour #%1").arg(color.argb(), 8, 16, QLatin1Char('0')).toUpper());
    setToolTip(CaptionPalette::hexOf(color));
    setFixedSize(kSize, kSize);
}

bool ColorSwatch::hitButton(const QPoint &pos) const
{
    // Limits clicks to the circle by comparing squared distances: the radius is 17, so the limit
    // is 289. The corner at (0, 0) lies 17 off both ways, giving 578, and is missed.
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
    // The pen straddles its path, so the ellipse is drawn half a border further in; a 3-pixel ring
    // is inset by 1.5 and its outer edge just meets the widget's edge instead of being cut off.
    const double border = current ? kCurrentBorder : kRestingBorder;
    painter.setPen(QPen(current ? VT::accent : VT::hairline, border));
    painter.setBrush(Qt::NoBrush);
    painter.drawEllipse(box.adjusted(border / 2, border / 2, -border / 2, -border / 2));

    if (ControlPaint::showsFocusRing(this))
        ControlPaint::paintFocusRing(painter, box.adjusted(1, 1, -1, -1), kSize / 2.0 - 1);
}

CaptionPalette::CaptionPalette(QWidget *parent)
    : QWidget(parent), m_recentLabel(new QLabel(QStringLiteral("Recent"), this))
{
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    for (const Color color : colors())
        m_swatches.append(addSwatch(color, {}));
    m_recentLabel->setFont(VT::font(VT::small));
    QPalette muted = m_recentLabel->palette();
    muted.setColor(QPalette::WindowText, VT::textMuted);
    m_recentLabel->setPalette(muted);
    m_recentLabel->hide();
}

ColorSwatch *CaptionPalette::addSwatch(Color color, const QString &name)
{
    auto *swatch = new ColorSwatch(color, this);
    // An empty name leaves the one the swatch gave itself from its colour.
    if (!name.isEmpty())
        swatch->setAccessibleName(name);
    connect(swatch, &QAbstractButton::clicked, this, [this, color] { Q_EMIT picked(color); });
    return swatch;
}

std::optional<Color> CaptionPalette::parseHex(const QString &text)
{
    static const QRegularExpression hex(QStringLiteral("^#?([0-9a-fA-F]{3}|[0-9a-fA-F]{6})$"));
    const QRegularExpressionMatch match = hex.match(text.trimmed());
    if (!match.hasMatch())
        return std::nullopt;
    QString digits = match.captured(1);
    // Short form doubles each digit: "6af" becomes "66aaff", and so 0xFF66AAFF once the opaque
    // alpha is added. The pattern has already ensured six hex digits by then, so the conversion
    // cannot fail or overflow.
    if (digits.size() == 3)
        digits = QString(digits[0]) + digits[0] + digits[1] + digits[1] + digits[2] + digits[2];
    return Color(0xFF000000u | digits.toUInt(nullptr, 16));
}

QString CaptionPalette::hexOf(Color color)
{
    // Masking the alpha and padding to six digits keeps leading zeros: 0xFF00C9A7 gives "#00C9A7".
    return QStringLiteral("#%1").arg(color.argb() & 0xFFFFFFu, 6, 16, QLatin1Char('0')).toUpper();
}

void CaptionPalette::setRecent(const QList<Color> &recent)
{
    // Deletes the old swatches at once, so pointers taken earlier from recentSwatches() must not
    // be used after this call.
    qDeleteAll(m_recent);
    m_recent.clear();
    for (const Color color : recent) {
        ColorSwatch *swatch = addSwatch(color, QStringLiteral("Recent colour %1").arg(hexOf(color)));
        swatch->setToolTip(QStringLiteral("Recent: %1").arg(hexOf(color)));
        // A child added to a parent that is already visible stays hidden until it is shown.
        swatch->show();
        m_recent.append(swatch);
    }
    m_recentLabel->setVisible(!m_recent.isEmpty());
    // The new swatches start without a ring, so the remembered colour is applied again.
    setCurrent(m_current);
    updateGeometry();
    // Placed directly, because no resize event comes when the palette's size stays the same.
    placeSwatches();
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

void CaptionPalette::setCurrent(std::optional<Color> color)
{
    m_current = color;
    // Both lists are compared, so a colour that is in the twelve and among the recent ones is
    // ringed twice; without a colour all rings go.
    for (const QList<ColorSwatch *> *list : {&m_swatches, &m_recent}) {
        for (ColorSwatch *swatch : *list)
            swatch->setSelected(color && swatch->color().argb() == color->argb());
    }
}

std::optional<int> CaptionPalette::ringed() const
{
    // Looks at the fixed swatches alone: a ring on a recent colour only gives none.
    for (int i = 0; i < m_swatches.size(); ++i) {
        if (m_swatches[i]->isSelected())
            return i;
    }
    return std::nullopt;
}

int CaptionPalette::columns(int width) const
{
    // The last swatch in a row needs no gap after it, hence one gap is added to the width: 254
    // gives 264 / 44 = 6 columns, 253 gives 5. At least one column remains for narrow widths,
    // which also keeps the divisions by this value valid.
    return std::max(1, (width + kGap) / (ColorSwatch::kSize + kGap));
}

int CaptionPalette::rowsHeight(int count, int width) const
{
    // Rounds up to whole rows: 12 swatches in 6 columns make 2 rows, 2 * 34 + 10 = 78 high. A
    // count of zero would give -10, so callers check for an empty recent list first.
    const int rows = (count + columns(width) - 1) / columns(width);
    return rows * ColorSwatch::kSize + (rows - 1) * kGap;
}

int CaptionPalette::heightForWidth(int width) const
{
    int height = rowsHeight(int(m_swatches.size()), width);
    if (!m_recent.isEmpty())
        height += kRecentGap + m_recentLabel->sizeHint().height() + kRecentGap +
                  rowsHeight(int(m_recent.size()), width);
    return height;
}

QSize CaptionPalette::sizeHint() const
{
    const int perRow = 6;
    // Six to a row, 6 * 34 + 5 * 10 = 254 wide, which sets the twelve in two even rows.
    const int width = perRow * ColorSwatch::kSize + (perRow - 1) * kGap;
    return QSize(width, heightForWidth(width));
}

QSize CaptionPalette::minimumSizeHint() const
{
    return QSize(ColorSwatch::kSize, ColorSwatch::kSize);
}

void CaptionPalette::resizeEvent(QResizeEvent *)
{
    placeSwatches();
}

void CaptionPalette::placeSwatches()
{
    const int perRow = columns(width());
    const auto place = [perRow](const QList<ColorSwatch *> &swatches, int top) {
        for (int i = 0; i < swatches.size(); ++i) {
            const int row = i / perRow;
            const int column = i % perRow;
            swatches[i]->move(column * (ColorSwatch::kSize + kGap), top + row * (ColorSwatch::kSize + kGap));
        }
    };
    place(m_swatches, 0);
    if (m_recent.isEmpty())
        return;
    // Must follow the same sums as heightForWidth, or the recent row would run past the height the
    // layout granted. At a width of 254 the label starts at 78 + 6 = 84.
    const int labelTop = rowsHeight(int(m_swatches.size()), width()) + kRecentGap;
    m_recentLabel->setGeometry(0, labelTop, width(), m_recentLabel->sizeHint().height());
    place(m_recent, labelTop + m_recentLabel->sizeHint().height() + kRecentGap);
}

} // namespace vellumo
