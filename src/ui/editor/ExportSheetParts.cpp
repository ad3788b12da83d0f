/*
 * Draws the small widgets of the export sheet: a boxed hint, a radio group of destinations and a
 * progress bar. They paint themselves from the shared design values, so the sizes used for layout
 * and those used for painting have to agree. In the radio group a click on a row goes to the
 * picker, which re-marks the rows and signals a change of choice. The progress bar is fed through
 * one setter, which also decides whether its animation timer runs.
 */
#include "ui/editor/ExportSheetParts.h"

#include "render/PainterStateGuard.h"
#include "ui/design/ControlPaint.h"
#include "ui/design/Icons.h"
#include "ui/design/Paragraph.h"
#include "ui/design/VT.h"

#include <QFontMetricsF>
#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace vellumo {

namespace {

constexpr VT::TypeStyle kNoticeStyle{12.5, 400, 0, 1.4};
constexpr VT::TypeStyle kRowTitleStyle{14, 400, 0, 0};
constexpr double kRadioRing = 2;
constexpr double kRadioDot = 5;
// One pass of the sliding stretch, and the steps it is drawn in.
constexpr int kSlideMs = 1400;
constexpr int kFrameMs = 16;

} // namespace

Notice::Notice(const QString &text, QWidget *parent)
    : QWidget(parent), m_text(new Paragraph(text, kNoticeStyle, VT::textSecondary))
{
    setObjectName(QStringLiteral("exportNotice"));
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(kInset, kInset, kInset, kInset);
    layout->setSpacing(kIconGap);
    // An empty placeholder that keeps the icon's place in the layout. The icon is drawn by
    // paintEvent, which works out the same position again, so the two calculations must change
    // together.
    auto *icon = new QWidget;
    icon->setFixedSize(kIconSize, kIconSize);
    icon->setAttribute(Qt::WA_TransparentForMouseEvents);
    // The icon sits on the first line of text rather than in the middle.
    const int iconTop = int(std::lround((VT::lineHeight(kNoticeStyle) - kIconSize) / 2));
    auto *iconColumn = new QVBoxLayout;
    // The lower bound of 0 matters when a line of text is shorter than the icon, where the offset
    // would be negative.
    iconColumn->setContentsMargins(0, std::max(0, iconTop), 0, 0);
    iconColumn->addWidget(icon);
    iconColumn->addStretch(1);
    layout->addLayout(iconColumn);
    layout->addWidget(m_text, 1, Qt::AlignTop);
    m_text->setPreferredWidth(1);
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    // The text wraps, so the height depends on the width; without this flag a parent layout would
    // not ask for the height at a given width.
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
    setAccessibleName(text);
}

QString Notice::text() const
{
    return m_text->text();
}

void Notice::setText(const QString &text)
{
    m_text->setText(text);
    // The accessible name is a copy of the text and has to be renewed with it.
    setAccessibleName(text);
}

void Notice::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // Half a pixel inwards, a pen 1 wide covers exactly the outermost pixels. On the bare edge it
    // would straddle it, and the outer half would be clipped.
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    painter.fillPath(ControlPaint::roundedRect(box, kRadius), VT::raised);
    painter.setPen(QPen(VT::hairline, 1));
    painter.drawPath(ControlPaint::roundedRect(box, kRadius));
    const int iconTop = std::max(0, int(std::lround((VT::lineHeight(kNoticeStyle) - kIconSize) / 2)));
    Icons::paint(painter, QStringLiteral("info"), VT::textSecondary,
                 QRectF(kInset, kInset + iconTop, kIconSize, kIconSize), Icons::Style::outlined);
}

DestinationRow::DestinationRow(ExportDestination destination, const QString &iconName, const QString &title,
                               const QString &subtitle, QWidget *parent)
    : TapButton(parent, true), m_destination(destination), m_iconName(iconName), m_subtitle(subtitle)
{
    setText(title);
    setAccessibleDescription(subtitle);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

QSize DestinationRow::sizeHint() const
{
    // Title and subtitle both start after the radio mark and the icon, 20 + 16 + 17 + 10 = 63 from
    // the left, so the longer of the two sets the width. Rounding up keeps a fraction of a pixel
    // from eliding the text.
    const double title =
        kIconSize + kIconGap + QFontMetricsF(VT::font(kRowTitleStyle)).horizontalAdvance(text());
    const double subtitle =
        kIconSize + kIconGap + QFontMetricsF(VT::font(VT::small)).horizontalAdvance(m_subtitle);
    return QSize(int(std::ceil(kRadioSize + kRadioGap + std::max(title, subtitle))), kHeight);
}

QSize DestinationRow::minimumSizeHint() const
{
    // Room for the radio mark and the icon, 20 + 16 + 17 = 53, and none for text, which paintEvent
    // elides as the row narrows.
    return QSize(kRadioSize + kRadioGap + kIconSize, kHeight);
}

void DestinationRow::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF box(rect());
    QPainterPath shape;
    shape.addRoundedRect(box, VT::radiusSmall, VT::radiusSmall);
    paintFeedback(painter, shape, VT::textPrimary);
    if (!isEnabled())
        painter.setOpacity(ControlPaint::kDisabledOpacity);

    const double middle = box.center().y();
    {
        const PainterStateGuard guard(painter);
        const QRectF radio(0, middle - kRadioSize / 2.0, kRadioSize, kRadioSize);
        const QColor mark = isSelected() ? VT::accent : VT::textSecondary;
        painter.setPen(QPen(mark, kRadioRing));
        painter.setBrush(Qt::NoBrush);
        const double half = kRadioRing / 2;
        painter.drawEllipse(radio.adjusted(half + 1, half + 1, -half - 1, -half - 1));
        if (isSelected()) {
            painter.setPen(Qt::NoPen);
            painter.setBrush(mark);
            painter.drawEllipse(radio.center(), kRadioDot, kRadioDot);
        }
    }

    const double x = kRadioSize + kRadioGap;
    const QFont titleFont = VT::font(kRowTitleStyle);
    const QFont subtitleFont = VT::font(VT::small);
    const double titleHeight = QFontMetricsF(titleFont).height();
    const double subtitleHeight = VT::lineHeight(VT::small);
    // The two lines are centred as one block, so the title sits above the middle of the row and
    // the subtitle below it.
    const double top = middle - (titleHeight + subtitleHeight) / 2;
    Icons::paint(painter, m_iconName, VT::textSecondary,
                 QRectF(x, top + (titleHeight - kIconSize) / 2, kIconSize, kIconSize),
                 m_iconName == QStringLiteral("folder") ? Icons::Style::outlined : Icons::Style::round);
    const double textX = x + kIconSize + kIconGap;
    // At the minimum width of 53 the text would start at 63, past the edge; the clamp turns that
    // -10 into no room.
    const double room = std::max(0.0, box.width() - textX);
    painter.setFont(titleFont);
    painter.setPen(VT::textPrimary);
    painter.drawText(QRectF(textX, top, room, titleHeight), Qt::AlignLeft | Qt::AlignVCenter,
                     QFontMetricsF(titleFont).elidedText(text(), Qt::ElideRight, room));
    painter.setFont(subtitleFont);
    painter.setPen(VT::textSecondary);
    painter.drawText(QRectF(textX, top + titleHeight, room, subtitleHeight), Qt::AlignLeft | Qt::AlignVCenter,
                     QFontMetricsF(subtitleFont).elidedText(m_subtitle, Qt::ElideRight, room));
    // Ends the dimming of a disabled row, so that the focus ring is painted at full strength.
    painter.setOpacity(1);
    if (ControlPaint::showsFocusRing(this))
        ControlPaint::paintFocusRing(painter, box.adjusted(1, 1, -1, -1), VT::radiusSmall);
}

DestinationPicker::DestinationPicker(ExportDestination chosen, QWidget *parent)
    : QWidget(parent), m_chosen(chosen)
{
    setObjectName(QStringLiteral("destinationPicker"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    // The share sheet here is our own dialog, so its line says what it offers.
    m_rows = {new DestinationRow(ExportDestination::share, QStringLiteral("share"),
                                 QStringLiteral("Share sheet"),
                                 QStringLiteral("Open, copy or email the images")),
              new DestinationRow(ExportDestination::folder, QStringLiteral("folder"),
                                 QStringLiteral("Folder"), QStringLiteral("A dated folder on this machine"))};
    for (DestinationRow *row : std::as_const(m_rows)) {
        layout->addWidget(row);
        // The first choice is marked directly, so building the picker emits no signal.
        row->setSelected(row->destination() == m_chosen);
        connect(row, &QAbstractButton::clicked, this, [this, row] { setChosen(row->destination()); });
    }
}

void DestinationPicker::setChosen(ExportDestination destination)
{
    // The marks are set again even when the choice stays the same; the early return below holds
    // back just the signal. Callers can therefore repeat a choice without listeners hearing of it.
    for (DestinationRow *row : std::as_const(m_rows))
        row->setSelected(row->destination() == destination);
    if (destination == m_chosen)
        return;
    m_chosen = destination;
    Q_EMIT chosenChanged(destination);
}

DestinationRow *DestinationPicker::row(ExportDestination destination) const
{
    // Gives null for a destination that has no row, so callers check before use.
    for (DestinationRow *row : m_rows) {
        if (row->destination() == destination)
            return row;
    }
    return nullptr;
}

ExportProgressBar::ExportProgressBar(QWidget *parent) : QWidget(parent), m_slide(new QTimer(this))
{
    setObjectName(QStringLiteral("exportProgress"));
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    m_slide->setInterval(kFrameMs);
    connect(m_slide, &QTimer::timeout, this, [this] {
        // The phase runs from 0 up to 1 and wraps. A tick adds 16 / 1400, about 0.011, so a pass
        // takes about 88 ticks; it counts ticks rather than elapsed time, so late ticks slow the
        // slide.
        m_phase = std::fmod(m_phase + double(kFrameMs) / kSlideMs, 1.0);
        update();
    });
}

void ExportProgressBar::setProgress(int done, int total)
{
    m_done = done;
    m_total = total;
    // A known total needs no animation. While it is unknown, a running timer is left alone, since
    // starting it again would restart its interval, and calls less than 16 ms apart could hold the
    // slide still.
    if (total > 0)
        m_slide->stop();
    else if (!m_slide->isActive())
        m_slide->start();
    update();
}

QSize ExportProgressBar::sizeHint() const
{
    return QSize(200, kHeight);
}

void ExportProgressBar::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    const QRectF track(rect());
    painter.fillRect(track, VT::hairline);
    if (m_total > 0) {
        // The cast avoids integer division, so 3 of 12 fills 0.25 of the track, and the clamp
        // keeps a count beyond the total inside it.
        const double share = std::clamp(double(m_done) / m_total, 0.0, 1.0);
        painter.fillRect(QRectF(track.left(), track.top(), track.width() * share, track.height()),
                         VT::accent);
        return;
    }
    // A stretch of a third of the track slides across and out again.
    const double stretch = track.width() / 3;
    // On a track 300 wide the stretch is 100 and its left edge moves from -100 towards 300: phase
    // 0 shows nothing, 0.5 covers 100 to 200. Both ends of a pass are out of sight, so the wrap
    // does not show.
    const double left = -stretch + m_phase * (track.width() + stretch);
    painter.fillRect(QRectF(left, track.top(), stretch, track.height()).intersected(track), VT::accent);
}

} // namespace vellumo
