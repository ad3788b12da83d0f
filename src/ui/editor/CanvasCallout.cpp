/*
 * Measures and paints a pill button that offers to add a screenshot. sizeHint and paintEvent build
 * on the same text style, insets and icon sizes, so a change to the layout in one has to be made
 * in the other.
 */
#include "ui/editor/CanvasCallout.h"

#include "ui/design/ControlPaint.h"
#include "ui/design/Icons.h"
#include "ui/design/VT.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>

#include <cmath>

namespace vellumo {

namespace {

constexpr double kBorder = 1;

VT::TypeStyle textStyle()
{
    return VT::label.withWeight(600);
}

} // namespace

CanvasCallout::CanvasCallout(QWidget *parent) : TapButton(parent)
{
    setText(tr("Add a screenshot"));
    setCursor(Qt::PointingHandCursor);
}

QSize CanvasCallout::sizeHint() const
{
    // With insets of 16, a border of 1 and an icon of 17 plus a gap of 8, the width is 59 plus the
    // text. Fractions round up so the text is not cut.
    const QFontMetricsF metrics(VT::font(textStyle()));
    const double width = kIconSize + kIconGap + metrics.horizontalAdvance(text());
    const double height = std::max(double(kIconSize), VT::lineHeight(textStyle()));
    return QSize(int(std::ceil(width + 2 * (kHorizontalInset + kBorder))),
                 int(std::ceil(height + 2 * (kVerticalInset + kBorder))));
}

void CanvasCallout::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing);
    const QRectF box(rect());
    const double radius = box.height() / 2; // a pill, whatever its height
    const QPainterPath shape = ControlPaint::roundedRect(box, radius);
    QColor fill = VT::raisedHigh;
    fill.setAlphaF(float(kFillOpacity));
    painter.fillPath(shape, fill);
    paintFeedback(painter, shape, VT::textPrimary);
    painter.setPen(QPen(VT::hairlineStrong, kBorder));
    painter.setBrush(Qt::NoBrush);
    // The pen is centred on its path, so half a unit inward keeps the whole line inside the
    // widget; the radius shrinks with it to stay parallel to the edge.
    painter.drawPath(ControlPaint::roundedRect(box.adjusted(0.5, 0.5, -0.5, -0.5), radius - 0.5));

    // Same sums as in sizeHint: the icon starts at 17 and the text at 42.
    double x = kHorizontalInset + kBorder;
    Icons::paint(painter, QStringLiteral("add_photo_alternate"), VT::textPrimary,
                 QRectF(x, box.center().y() - kIconSize / 2.0, kIconSize, kIconSize), Icons::Style::outlined);
    x += kIconSize + kIconGap;
    painter.setFont(VT::font(textStyle()));
    painter.setPen(VT::textPrimary);
    painter.drawText(QRectF(x, 0, box.width() - x, box.height()), Qt::AlignLeft | Qt::AlignVCenter, text());
    if (ControlPaint::showsFocusRing(this))
        ControlPaint::paintFocusRing(painter, box.adjusted(2, 2, -2, -2), radius - 2);
}

} // namespace vellumo
