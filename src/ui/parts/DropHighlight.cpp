/*
 * Paints a drop target's highlight as a child widget laid over the target, resized with it through
 * an event filter. The setters store a value and ask for a repaint; paintEvent then lays down the
 * veil, the outline, the insertion mark and the label, in that order, placing them from
 * outlineRect.
 */
#include "ui/parts/DropHighlight.h"

#include "ui/design/ControlPaint.h"
#include "ui/design/VT.h"

#include <QEvent>
#include <QPainter>
#include <QPainterPath>

#include <cmath>

namespace vellumo {

DropHighlight::DropHighlight(QWidget &target) : QWidget(&target)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
    // An explicit hide keeps Qt from showing this child along with its parent; it appears only
    // when show is called on it.
    hide();
    setGeometry(target.rect());
    target.installEventFilter(this);
}

void DropHighlight::setInset(const QMargins &inset)
{
    m_inset = inset;
    update();
}

void DropHighlight::setRadius(double radius)
{
    m_radius = radius;
    update();
}

void DropHighlight::setLabel(const QString &label)
{
    m_label = label;
    update();
}

void DropHighlight::setLabelLift(std::optional<int> lift)
{
    m_labelLift = lift;
    update();
}

void DropHighlight::setMarkX(std::optional<int> x)
{
    if (x == m_markX)
        return;
    m_markX = x;
    update();
}

QRectF DropHighlight::outlineRect() const
{
    // A pen is centred on its path, so the path is pulled in by half the stroke. A 100 by 50
    // target without inset gives a path from 1,1 that is 98 by 48.
    const double half = kOutline / 2;
    return QRectF(rect().marginsRemoved(m_inset)).adjusted(half, half, -half, -half);
}

bool DropHighlight::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == parent() && event->type() == QEvent::Resize)
        setGeometry(parentWidget()->rect());
    // The resize is only observed, so the target still gets it.
    return QWidget::eventFilter(watched, event);
}

void DropHighlight::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF outline = outlineRect();
    // Insets larger than a small target leave nothing to draw in.
    if (outline.isEmpty())
        return;
    const QPainterPath shape = ControlPaint::roundedRect(outline, m_radius);
    painter.fillPath(shape, VT::accentTint);
    painter.setPen(QPen(VT::accent, kOutline));
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(shape);

    if (m_markX) {
        // The bar ends at the dots' centres, 9 inside the outline path; with a dot radius of 4.5,
        // that leaves 4.5 clear.
        const double top = outline.top() + kMarkDot;
        const double bottom = outline.bottom() - kMarkDot;
        const double x = *m_markX;
        painter.setPen(Qt::NoPen);
        painter.setBrush(VT::accent);
        painter.drawRoundedRect(QRectF(x - kMarkWidth / 2, top, kMarkWidth, bottom - top), kMarkWidth / 2,
                                kMarkWidth / 2);
        for (const double y : {top, bottom})
            painter.drawEllipse(QPointF(x, y), kMarkDot / 2, kMarkDot / 2);
    }

    if (!m_label.isEmpty()) {
        const QFont font = VT::font(VT::label);
        painter.setFont(font);
        const double width = std::ceil(QFontMetricsF(font).horizontalAdvance(m_label)) + 2 * kLabelPadding;
        // The lift counts from the outline to the pill's bottom: with the outline at 99 and a lift
        // of 20, the pill runs from 45 to 79.
        const double top = m_labelLift ? outline.bottom() - *m_labelLift - kLabelHeight
                                       : outline.center().y() - kLabelHeight / 2.0;
        const QRectF pill(outline.center().x() - width / 2, top, width, kLabelHeight);
        painter.setPen(Qt::NoPen);
        painter.fillPath(ControlPaint::roundedRect(pill, VT::radiusPill), VT::accent);
        painter.setPen(VT::onAccent);
        painter.drawText(pill, Qt::AlignCenter, m_label);
    }
}

} // namespace vellumo
