/*
 * Paints a badge, a title and a wrapped message as one block whose position is computed afresh
 * from the widget's size. Each rectangle starts from the bottom of the one above, beginning at
 * `contentTop`, and `contentHeight` adds up the same pieces, so a change to one gap or height has
 * to be made in both.
 */
#include "ui/home/EmptyState.h"

#include "ui/design/ControlPaint.h"
#include "ui/design/VT.h"
#include "ui/design/VellumoMark.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>

namespace vellumo {

namespace {

// Measuring and painting both take the style from here; with different line heights the message
// would not fit the rectangle computed for it.
VT::TypeStyle messageStyle()
{
    VT::TypeStyle style = VT::body;
    style.lineHeight = EmptyState::kMessageLineHeight;
    return style;
}

} // namespace

QString EmptyState::titleText()
{
    return QStringLiteral("Start your first project");
}

QString EmptyState::messageText()
{
    return QStringLiteral(
        "Drop in your screenshots, pick a frame, and export every App Store size in one pass.");
}

EmptyState::EmptyState(QWidget *parent) : QWidget(parent)
{
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Expanding);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
    setAccessibleName(titleText());
    setAccessibleDescription(messageText());
}

double EmptyState::messageHeight(double width) const
{
    const VT::TypeStyle style = messageStyle();
    // The lower bound keeps the wrapping width positive when the widget is narrower than its two
    // side margins, 64 together.
    return ControlPaint::paragraphHeight(VT::font(style), VT::lineHeight(style), messageText(),
                                         std::max(1.0, width - 2 * kSideMargin));
}

double EmptyState::contentHeight(double width) const
{
    return kBadgeSize + kTitleGap + std::ceil(VT::lineHeight(VT::title)) + kMessageGap + messageHeight(width);
}

int EmptyState::heightForWidth(int width) const
{
    return int(std::ceil(contentHeight(width))) + kBottomMargin;
}

QSize EmptyState::sizeHint() const
{
    const int width = 480;
    return QSize(width, heightForWidth(width));
}

QSize EmptyState::minimumSizeHint() const
{
    return QSize(2 * kSideMargin + kBadgeSize, heightForWidth(2 * kSideMargin + kBadgeSize));
}

double EmptyState::contentTop() const
{
    const double room = height() - kBottomMargin;
    // Centres the block in the height left above the bottom margin. At a height of 600 with 220 of
    // content, the room is 520 and the top is 150. When the content is taller than the room, the
    // difference is negative and the block starts at 0, so the badge stays visible.
    return std::max(0.0, std::floor((room - contentHeight(width())) / 2));
}

QRectF EmptyState::badgeRect() const
{
    return QRectF(std::round((width() - kBadgeSize) / 2.0), contentTop(), kBadgeSize, kBadgeSize);
}

QRectF EmptyState::titleRect() const
{
    return QRectF(kSideMargin, badgeRect().bottom() + kTitleGap, width() - 2 * kSideMargin,
                  std::ceil(VT::lineHeight(VT::title)));
}

QRectF EmptyState::messageRect() const
{
    return QRectF(kSideMargin, titleRect().bottom() + kMessageGap, width() - 2 * kSideMargin,
                  messageHeight(width()));
}

void EmptyState::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);

    const QRectF badge = badgeRect();
    QLinearGradient ground(badge.topLeft(), badge.bottomRight());
    ground.setColorAt(0, VT::raised);
    ground.setColorAt(1, VT::panel);
    painter.fillPath(ControlPaint::roundedRect(badge, kBadgeRadius), ground);
    painter.setPen(QPen(VT::hairline, 1));
    painter.setBrush(Qt::NoBrush);
    // A stroke of 1 is centred on its path, so the half-pixel inset keeps the outline inside the
    // badge. The radius shrinks by the same half to keep the corners concentric.
    painter.drawPath(ControlPaint::roundedRect(badge.adjusted(0.5, 0.5, -0.5, -0.5), kBadgeRadius - 0.5));

    MarkLook look;
    look.filled = true;
    const QRectF mark(badge.center() - QPointF(kMarkSize / 2.0, kMarkSize / 2.0),
                      QSizeF(kMarkSize, kMarkSize));
    paintMark(painter, mark, look);

    painter.setFont(VT::font(VT::title));
    painter.setPen(VT::textPrimary);
    painter.drawText(titleRect(), Qt::AlignHCenter | Qt::AlignVCenter, titleText());

    const VT::TypeStyle style = messageStyle();
    ControlPaint::drawParagraph(painter, VT::font(style), VT::lineHeight(style), messageText(), messageRect(),
                                VT::textSecondary, Qt::AlignHCenter);
}

} // namespace vellumo
