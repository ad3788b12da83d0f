/*
 * Draws one cell of a segmented row: a fill whose tint follows an eased value, then an icon or an
 * elided label on top. A change of the checked state arrives in checkStateSet, which hands it to
 * the motion object; that repaints the button at each step, and paintEvent reads the value it has
 * reached. One outline path serves both fills and the press feedback, so they all keep to the same
 * corners.
 */
#include "ui/design/SegmentButton.h"

#include "ui/design/ControlPaint.h"
#include "ui/design/Icons.h"
#include "ui/design/SegmentedControl.h"
#include "ui/design/StateMotion.h"
#include "ui/design/VT.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>

#include <cmath>

namespace vellumo {

SegmentButton::SegmentButton(const QString &label, const QString &iconName, QWidget *parent)
    : TapButton(parent, true), m_motion(new StateMotion(this, false)), m_iconName(iconName)
{
    setText(label);
}

void SegmentButton::setEnds(bool first, bool last)
{
    m_first = first;
    m_last = last;
    update();
}

int SegmentButton::contentWidth() const
{
    // An icon takes the place of the text, as in paintEvent. The inset on either side is not
    // included; the row's sizeHint adds it.
    if (!m_iconName.isEmpty())
        return SegmentedControl::kIconSize;
    return int(std::ceil(QFontMetricsF(VT::font(VT::label)).horizontalAdvance(text())));
}

void SegmentButton::checkStateSet()
{
    TapButton::checkStateSet();
    m_motion->setOn(isChecked());
}

QPainterPath SegmentButton::shape() const
{
    // Only the outer corners of the row are round.
    const QRectF box(rect());
    // Inside the row's 1-pixel border.
    const double r = VT::radiusMedium - 1;
    QPainterPath path;
    path.setFillRule(Qt::WindingFill);
    // Starts fully rounded, then squares off each side that has a neighbour by adding that half as
    // a plain rectangle; a middle segment gets both halves and ends up square. The winding rule
    // unites the overlaps, which the default odd-even rule would leave as holes.
    path.addRoundedRect(box, r, r);
    if (!m_first)
        path.addRect(box.adjusted(0, 0, -box.width() / 2, 0));
    if (!m_last)
        path.addRect(box.adjusted(box.width() / 2, 0, 0, 0));
    return path.simplified();
}

void SegmentButton::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const double t = m_motion->value();
    const QPainterPath path = shape();
    painter.fillPath(path, VT::raised);
    QColor tint = VT::accentTint;
    // Scales the tint's own alpha instead of replacing it, so t = 0 shows the raised fill alone
    // and t = 1 the tint at its defined strength.
    tint.setAlphaF(tint.alphaF() * float(t));
    painter.fillPath(path, tint);
    paintFeedback(painter, path, VT::textPrimary);
    if (!isEnabled())
        painter.setOpacity(ControlPaint::kDisabledOpacity);
    const QColor content = ControlPaint::mix(VT::textSecondary, VT::textPrimary, t);
    const QRectF box(rect());
    if (!m_iconName.isEmpty()) {
        const double size = SegmentedControl::kIconSize;
        Icons::paint(painter, m_iconName, content,
                     QRectF(box.center() - QPointF(size / 2, size / 2), QSizeF(size, size)));
    } else {
        const QFont font = VT::font(VT::label);
        painter.setFont(font);
        painter.setPen(content);
        const QRectF room =
            box.adjusted(SegmentedControl::kSegmentInset, 0, -SegmentedControl::kSegmentInset, 0);
        painter.drawText(room, Qt::AlignCenter,
                         QFontMetricsF(font).elidedText(text(), Qt::ElideRight, room.width()));
    }
    painter.setOpacity(1);
    if (ControlPaint::showsFocusRing(this))
        ControlPaint::paintFocusRing(painter, box.adjusted(2, 2, -2, -2), VT::radiusSmall);
}

} // namespace vellumo
