/*
 * Words, measures and paints a tappable two-part note. setSlot chooses the sentences and
 * setOneLine the arrangement; when either changes something, it asks for new geometry and a
 * repaint. layout turns that state into rectangles, and both sizeFor and paintEvent work from
 * them, so the size reported to the parent and the drawing stay in step. The action's words are
 * kept as the button's own text, the fact's in m_fact.
 */
#include "ui/editor/CanvasTabletNote.h"

#include "models/ExportPreset.h"
#include "ui/design/ControlPaint.h"
#include "ui/design/Icons.h"
#include "ui/design/VT.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>

namespace vellumo {

namespace {

// Added to the insets, since the border is drawn inside the box.
constexpr double kBorder = 1;
// Tall enough for any wrapping of the fact.
constexpr double kRoomyHeight = 1000;

VT::TypeStyle factStyle()
{
    return VT::small.withSize(12).withWeight(400);
}

VT::TypeStyle actionStyle()
{
    return VT::small.withSize(12).withWeight(600);
}

} // namespace

CanvasTabletNote::CanvasTabletNote(QWidget *parent) : TapButton(parent)
{
    setCursor(Qt::PointingHandCursor);
    setObjectName(QStringLiteral("tabletNote"));
}

void CanvasTabletNote::setSlot(const ExportPreset &preset)
{
    // The App Store's tablet slots are the iPad's; Play's take any tablet.
    const bool ipad = preset.store == PresetStore::appStore;
    const QString fact = ipad ? tr("No iPad screenshot on this page: showing the phone screenshot")
                              : tr("No tablet screenshot on this page: showing the phone screenshot");
    const QString action = ipad ? tr("Add an iPad screenshot") : tr("Add a tablet screenshot");
    // The same words give the same size, so a repeated call costs no new layout or paint.
    if (fact == m_fact && action == text())
        return;
    m_fact = fact;
    setText(action);
    setAccessibleName(action);
    setAccessibleDescription(fact);
    updateGeometry();
    update();
}

void CanvasTabletNote::setOneLine(bool oneLine)
{
    if (oneLine == m_oneLine)
        return;
    m_oneLine = oneLine;
    updateGeometry();
    update();
}

CanvasTabletNote::Parts CanvasTabletNote::layout(bool oneLine) const
{
    const QFontMetricsF factMetrics(VT::font(factStyle()));
    // Covers the icon, the gap and the words together; the icon's share is taken off again for
    // parts.action, which holds the words alone.
    const double actionWidth =
        kIconSize + kIconGap + QFontMetricsF(VT::font(actionStyle())).horizontalAdvance(text());
    const double actionHeight = std::max(double(kIconSize), VT::lineHeight(actionStyle()));
    const double left = kHorizontalInset + kBorder;
    Parts parts;
    if (oneLine) {
        // All three parts are centred on the middle of the fixed height: at 30 the middle is 15,
        // so the 14-high icon runs from 8 to 22.
        const double middle = kOneLineHeight / 2.0;
        const double factHeight = VT::lineHeight(factStyle());
        parts.fact = QRectF(left, middle - factHeight / 2, factMetrics.horizontalAdvance(m_fact), factHeight);
        const double actionLeft = parts.fact.right() + kActionGap;
        parts.icon = QRectF(actionLeft, middle - kIconSize / 2.0, kIconSize, kIconSize);
        parts.action = QRectF(actionLeft + kIconSize + kIconGap, middle - actionHeight / 2,
                              actionWidth - kIconSize - kIconGap, actionHeight);
        return parts;
    }
    const double top = kVerticalInset + kBorder;
    // The height given is only room to wrap in; the returned rectangle hugs the wrapped text, and
    // the action is placed from its bottom.
    parts.fact = factMetrics.boundingRect(QRectF(left, top, kTextWidth, kRoomyHeight),
                                          Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, m_fact);
    const double actionTop = parts.fact.bottom() + kLineGap;
    parts.icon = QRectF(left, actionTop + (actionHeight - kIconSize) / 2, kIconSize, kIconSize);
    parts.action =
        QRectF(left + kIconSize + kIconGap, actionTop, actionWidth - kIconSize - kIconGap, actionHeight);
    return parts;
}

// Measures either arrangement without switching to it, so a caller can compare the two before
// calling setOneLine.
QSize CanvasTabletNote::sizeFor(bool oneLine) const
{
    const Parts parts = layout(oneLine);
    // When stacked, either row may be the wider one. Rounding up below keeps a fractional size
    // from cutting into the right or bottom inset.
    const double right = std::max(parts.fact.right(), parts.action.right()) + kHorizontalInset + kBorder;
    const double bottom = oneLine ? kOneLineHeight : parts.action.bottom() + kVerticalInset + kBorder;
    return QSize(int(std::ceil(right)), int(std::ceil(bottom)));
}

void CanvasTabletNote::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing);
    const QRectF box(rect());
    // One line is a pill, as the size control beside it.
    const double radius = m_oneLine ? box.height() / 2 : kRadius;
    const QPainterPath shape = ControlPaint::roundedRect(box, radius);
    QColor fill = VT::raisedHigh;
    fill.setAlphaF(float(kFillOpacity));
    painter.fillPath(shape, fill);
    paintFeedback(painter, shape, VT::textPrimary);
    painter.setPen(QPen(VT::hairlineStrong, kBorder));
    painter.setBrush(Qt::NoBrush);
    // A one-pixel pen straddles its path, so the path moves in by half a pixel to cover the
    // outermost pixels sharply; the radius shrinks by the same half to stay concentric with the
    // fill.
    painter.drawPath(ControlPaint::roundedRect(box.adjusted(0.5, 0.5, -0.5, -0.5), radius - 0.5));

    const Parts parts = layout(m_oneLine);
    painter.setFont(VT::font(factStyle()));
    painter.setPen(VT::textSecondary);
    // The rectangle is only as wide as the measured text; the extra pixel keeps rounding from
    // breaking a line anew.
    painter.drawText(parts.fact.adjusted(0, 0, 1, 0),
                     Qt::AlignLeft | Qt::AlignVCenter | (m_oneLine ? 0 : Qt::TextWordWrap), m_fact);
    Icons::paint(painter, QStringLiteral("add_photo_alternate"), VT::accent, parts.icon,
                 Icons::Style::outlined);
    painter.setFont(VT::font(actionStyle()));
    painter.setPen(VT::accent);
    painter.drawText(parts.action.adjusted(0, 0, 1, 0), Qt::AlignLeft | Qt::AlignVCenter, text());
    if (ControlPaint::showsFocusRing(this))
        ControlPaint::paintFocusRing(painter, box.adjusted(2, 2, -2, -2), radius - 2);
}

} // namespace vellumo
