/*
 * Lays out and paints a title row with an optional control at its right end and wrapped text
 * below. The same row and subtitle measurements feed both the size reported to the parent's layout
 * and the painting, so the two agree. No layout manages the control, so placeTrailing() must run
 * after a change to the width, the fonts, the row height or the control's size hint.
 */
#include "ui/design/SectionHeader.h"

#include "ui/design/ControlPaint.h"
#include "ui/design/VT.h"

#include <QEvent>
#include <QFontMetricsF>
#include <QPainter>

#include <cmath>

namespace vellumo {

namespace {

// Width the header asks for; it takes whatever its column gives it.
constexpr int kHintWidth = 320;

} // namespace

SectionHeader::SectionHeader(const QString &title, QWidget *trailing, const QString &subtitle,
                             QWidget *parent)
    : QWidget(parent), m_title(title), m_subtitle(subtitle)
{
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
    setAccessibleName(title);
    setAccessibleDescription(subtitle);
    setTrailing(trailing);
}

void SectionHeader::setTitle(const QString &title)
{
    m_title = title;
    setAccessibleName(title);
    // The title is one line cut to fit, so its length never changes the height and no new layout
    // is needed.
    update();
}

void SectionHeader::setSubtitle(const QString &subtitle)
{
    m_subtitle = subtitle;
    setAccessibleDescription(subtitle);
    updateGeometry();
    placeTrailing();
    update();
}

void SectionHeader::setTrailing(QWidget *trailing)
{
    // Handing in the current control again must stop here, or it would be deleted and then used. A
    // null from the constructor ends here too.
    if (m_trailing == trailing)
        return;
    // The QPointer is null if the control was already destroyed elsewhere, and deleting null does
    // nothing.
    delete m_trailing;
    m_trailing = trailing;
    if (m_trailing) {
        m_trailing->setParent(this);
        // setParent() hides a widget, so it has to be shown again.
        m_trailing->show();
    }
    updateGeometry();
    placeTrailing();
    update();
}

double SectionHeader::rowHeight() const
{
    double height = VT::lineHeight(VT::overline);
    if (m_trailing)
        height = std::max(height, double(m_trailing->sizeHint().height()));
    return height;
}

double SectionHeader::subtitleHeight(double width) const
{
    if (m_subtitle.isEmpty())
        return 0;
    // The gap counts as part of this height, so an empty subtitle takes no room at all;
    // subtitleRect() takes the gap off again.
    return kSubtitleGap +
           ControlPaint::paragraphHeight(VT::font(VT::small), VT::lineHeight(VT::small), m_subtitle, width);
}

QRectF SectionHeader::rowRect() const
{
    return QRectF(0, VT::sectionSpaceAbove, width(), rowHeight());
}

QRectF SectionHeader::subtitleRect() const
{
    if (m_subtitle.isEmpty())
        return {};
    const double top = rowRect().bottom() + kSubtitleGap;
    return QRectF(0, top, width(), subtitleHeight(width()) - kSubtitleGap);
}

int SectionHeader::heightForWidth(int width) const
{
    return int(
        std::ceil(VT::sectionSpaceAbove + rowHeight() + subtitleHeight(width) + VT::sectionSpaceBelow));
}

QSize SectionHeader::sizeHint() const
{
    return QSize(kHintWidth, heightForWidth(kHintWidth));
}

QSize SectionHeader::minimumSizeHint() const
{
    // The width may shrink to nothing, while the height stays the one worked out for the hint
    // width.
    return QSize(0, heightForWidth(kHintWidth));
}

bool SectionHeader::event(QEvent *event)
{
    // A trailing control whose size hint changed posts a layout request here.
    if (event->type() == QEvent::ApplicationFontChange || event->type() == QEvent::FontChange ||
        event->type() == QEvent::LayoutRequest) {
        updateGeometry();
        placeTrailing();
        update();
    }
    return QWidget::event(event);
}

void SectionHeader::resizeEvent(QResizeEvent *)
{
    placeTrailing();
}

void SectionHeader::placeTrailing()
{
    if (!m_trailing)
        return;
    const QRectF row = rowRect();
    const QSize hint = m_trailing->sizeHint();
    // Centred on the row by its own height: in a row from 24 to 52, a control 20 high gets its top
    // at 38 - 10 = 28.
    m_trailing->setGeometry(int(row.right()) - hint.width(),
                            int(std::round(row.center().y() - hint.height() / 2.0)), hint.width(),
                            hint.height());
}

void SectionHeader::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::TextAntialiasing);
    const QRectF row = rowRect();
    // Room for the control and 8 more beside it: a header 200 wide with a control 28 wide leaves
    // 164 for the title.
    const double trailingRoom = m_trailing ? m_trailing->width() + 8.0 : 0.0;
    const QFont titleFont = VT::font(VT::overline);
    const double titleWidth = std::max(0.0, row.width() - trailingRoom);
    painter.setFont(titleFont);
    painter.setPen(VT::textMuted);
    painter.drawText(QRectF(row.left(), row.top(), titleWidth, row.height()),
                     Qt::AlignLeft | Qt::AlignVCenter,
                     QFontMetricsF(titleFont).elidedText(m_title.toUpper(), Qt::ElideRight, titleWidth));
    ControlPaint::drawParagraph(painter, VT::font(VT::small), VT::lineHeight(VT::small), m_subtitle,
                                subtitleRect(), VT::textSecondary);
}

} // namespace vellumo
