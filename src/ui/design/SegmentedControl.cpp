/*
 * Builds a fixed set of equal buttons inside a one-pixel border and reports taps by index. The
 * highlight goes the other way: setSelectedIndex stores the index and pushes a state to each
 * button. A resize places the buttons with one-pixel gaps, and paintEvent reads their geometry
 * back to draw the dividers in those gaps.
 */
#include "ui/design/SegmentedControl.h"

#include "ui/design/ControlPaint.h"
#include "ui/design/SegmentButton.h"
#include "ui/design/VT.h"

#include <QPainter>
#include <QPainterPath>

#include <algorithm>

namespace vellumo {

namespace {

constexpr double kBorder = 1;

} // namespace

SegmentedControl::SegmentedControl(const QList<Segment> &segments, int selectedIndex, QWidget *parent)
    : QWidget(parent)
{
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    for (int i = 0; i < segments.size(); ++i) {
        const Segment &segment = segments[i];
        // An icon segment's button gets no text, so its label can only serve as the accessible
        // name and the tooltip.
        auto *button =
            new SegmentButton(segment.iconName.isEmpty() ? segment.label : QString(), segment.iconName, this);
        button->setAccessibleName(segment.accessibleName.isEmpty() ? segment.label : segment.accessibleName);
        if (!segment.iconName.isEmpty())
            button->setToolTip(button->accessibleName());
        // A lone segment is both first and last and keeps all four round corners.
        button->setEnds(i == 0, i == segments.size() - 1);
        connect(button, &QAbstractButton::clicked, this, [this, i] { Q_EMIT chosen(i); });
        m_buttons.append(button);
    }
    setSelectedIndex(selectedIndex);
}

QList<SegmentedControl::Segment> SegmentedControl::labels(const QStringList &labels)
{
    QList<Segment> segments;
    for (const QString &label : labels)
        segments.append({label, {}, {}});
    return segments;
}

void SegmentedControl::setSelectedIndex(int index)
{
    // An index outside the row becomes -1, which matches no button, so the loop clears them all.
    m_selected = index >= 0 && index < m_buttons.size() ? index : -1;
    for (int i = 0; i < m_buttons.size(); ++i)
        m_buttons[i]->setSelected(i == m_selected);
}

SegmentButton *SegmentedControl::segment(int index) const
{
    return index >= 0 && index < m_buttons.size() ? m_buttons[index] : nullptr;
}

QSize SegmentedControl::sizeHint() const
{
    // Each segment gets the width of the widest one. Three segments with a widest content of 40
    // need (40 + 24) * 3 + 2 dividers + 2 border pixels = 196.
    int widest = 0;
    for (const SegmentButton *button : m_buttons)
        widest = std::max(widest, button->contentWidth() + 2 * kSegmentInset);
    const int n = int(m_buttons.size());
    return QSize(widest * n + std::max(0, n - 1) + 2 * int(kBorder), kHeight);
}

QSize SegmentedControl::minimumSizeHint() const
{
    return QSize(int(m_buttons.size()) * (2 * kSegmentInset + SegmentedControl::kIconSize), kHeight);
}

void SegmentedControl::resizeEvent(QResizeEvent *)
{
    placeSegments();
}

void SegmentedControl::placeSegments()
{
    const int n = int(m_buttons.size());
    if (n == 0)
        return;
    // A one-pixel divider stays free between neighbours.
    const int inner = width() - 2 * int(kBorder) - (n - 1);
    for (int i = 0; i < n; ++i) {
        // Multiplying before dividing spreads the rounding remainder over the row. With inner =
        // 100 and n = 3 the cuts fall at 0, 33, 66 and 100, giving widths of 33, 33 and 34, and
        // the last segment ends exactly at the border. The added i skips the dividers already
        // passed.
        const int left = int(kBorder) + inner * i / n + i;
        const int right = int(kBorder) + inner * (i + 1) / n + i;
        m_buttons[i]->setGeometry(left, int(kBorder), right - left, height() - 2 * int(kBorder));
    }
}

void SegmentedControl::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF box(rect());
    painter.setPen(QPen(VT::hairline, kBorder));
    painter.setBrush(Qt::NoBrush);
    // The half-pixel inset keeps the whole stroke inside the widget; the radius shrinks by the
    // same half, so the outer edge has radiusMedium.
    painter.drawPath(ControlPaint::roundedRect(box.adjusted(0.5, 0.5, -0.5, -0.5), VT::radiusMedium - 0.5));
    for (int i = 1; i < m_buttons.size(); ++i) {
        // The centre of the free column left of the button: a segment starting at 35 gives 34.5,
        // so the one-pixel line fills column 34 without blurring into its neighbours.
        const double x = m_buttons[i]->geometry().left() - 0.5;
        painter.setPen(QPen(VT::hairline, kBorder));
        painter.drawLine(QPointF(x, 1), QPointF(x, box.height() - 1));
    }
}

} // namespace vellumo
