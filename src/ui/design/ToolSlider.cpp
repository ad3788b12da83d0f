/*
 * Maps a double between two bounds onto the integer positions of an inner QSlider, and draws the
 * label and the readout itself. m_value is the source: setValue and setBounds push it to the
 * slider through syncSlider, with m_syncing raised so that the slider's signal is not taken for a
 * user's move. A move by the user runs the other way, through onSliderMoved, which stores the
 * value, refreshes the readout and then emits. A new readout text has a new width, so
 * readoutChanged also places the child widgets again.
 */
#include "ui/design/ToolSlider.h"

#include "ui/design/ControlPaint.h"
#include "ui/design/MiniAction.h"
#include "ui/design/VT.h"

#include <QEvent>
#include <QFontMetricsF>
#include <QPainter>
#include <QSlider>

#include <algorithm>
#include <cmath>

namespace vellumo {

namespace {

constexpr int kHintWidth = 280;
const QString kResetIcon = QStringLiteral("refresh");

VT::TypeStyle readoutStyle()
{
    return VT::small;
}

} // namespace

ToolSlider::ToolSlider(const QString &label, double value, double lower, double upper, QWidget *parent)
    : QWidget(parent), m_label(label), m_value(value), m_lower(lower), m_upper(upper),
      m_slider(new QSlider(Qt::Horizontal, this)), m_reset(new MiniAction(kResetIcon, this))
{
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    m_slider->setRange(0, kSteps);
    // An arrow key moves 100 of the 10000 positions, 1 % of the range; a page step moves 10 %.
    m_slider->setSingleStep(kSteps / 100);
    m_slider->setPageStep(kSteps / 10);
    m_slider->setFocusPolicy(Qt::StrongFocus);
    m_slider->setAccessibleName(label);
    setFocusProxy(m_slider);
    m_slider->installEventFilter(this);
    m_reset->setToolTip(tr("Reset"));
    m_reset->setAccessibleName(tr("Reset %1").arg(label));
    m_reset->hide();
    connect(m_slider, &QSlider::valueChanged, this, &ToolSlider::onSliderMoved);
    connect(m_reset, &QAbstractButton::clicked, this, &ToolSlider::resetRequested);
    syncSlider();
    readoutChanged();
}

void ToolSlider::setLabel(const QString &label)
{
    m_label = label;
    m_slider->setAccessibleName(label);
    m_reset->setAccessibleName(tr("Reset %1").arg(label));
    update();
}

void ToolSlider::setValue(double value)
{
    // Kept unclamped, so the readout shows a value outside the bounds while the thumb rests at the
    // nearer end.
    m_value = value;
    syncSlider();
    readoutChanged();
}

void ToolSlider::setBounds(double lower, double upper)
{
    // m_value stays as it is: 15 in 0..10 puts the thumb at 10000, and widening to 0..20 moves it
    // to 7500. The readout depends on the value, not the bounds, and needs no refresh.
    m_lower = lower;
    m_upper = upper;
    syncSlider();
}

void ToolSlider::setFormatter(Formatter formatter)
{
    m_formatter = std::move(formatter);
    readoutChanged();
}

QString ToolSlider::readout() const
{
    return m_formatter ? m_formatter(m_value) : QString::number(m_value, 'f', 2);
}

void ToolSlider::setResetVisible(bool visible)
{
    if (visible == isResetVisible())
        return;
    m_reset->setVisible(visible);
    placeChildren();
    update();
}

bool ToolSlider::isResetVisible() const
{
    // isHidden reads the explicit show or hide state, so the answer holds before the window is
    // shown; isVisible would be false then.
    return !m_reset->isHidden();
}

double ToolSlider::thumbValue() const
{
    // std::clamp needs ordered bounds, so an empty or reversed range yields the lower bound
    // instead.
    return m_upper > m_lower ? std::clamp(m_value, m_lower, m_upper) : m_lower;
}

bool ToolSlider::takesWheel() const
{
    return m_slider->hasFocus();
}

void ToolSlider::syncSlider()
{
    const double span = m_upper - m_lower;
    // For 0.5 in -1..1 this is 1.5 / 2 * 10000 = 7500. An empty range gives 0 and disables the
    // slider, and the test also avoids a division by zero.
    const int position = span > 0 ? int(std::lround((thumbValue() - m_lower) / span * kSteps)) : 0;
    m_syncing = true;
    m_slider->setEnabled(span > 0);
    m_slider->setValue(position);
    m_syncing = false;
}

void ToolSlider::onSliderMoved(int position)
{
    if (m_syncing)
        return;
    m_value = m_lower + (m_upper - m_lower) * double(position) / kSteps;
    readoutChanged();
    Q_EMIT valueChanged(m_value);
}

void ToolSlider::readoutChanged()
{
    m_slider->setAccessibleDescription(readout());
    // The readout's width follows its text, and the reset action follows it.
    placeChildren();
    update();
}

double ToolSlider::rowHeight() const
{
    return std::max(
        {VT::lineHeight(VT::label), VT::lineHeight(readoutStyle()), double(m_reset->sizeHint().height())});
}

QRectF ToolSlider::readoutRect() const
{
    const double width = ControlPaint::tabularWidth(VT::font(readoutStyle()), readout());
    return QRectF(this->width() - width, 0, width, rowHeight());
}

QSize ToolSlider::sizeHint() const
{
    return QSize(kHintWidth, int(std::ceil(rowHeight())) + kSliderHeight + kSpaceBelow);
}

QSize ToolSlider::minimumSizeHint() const
{
    return QSize(120, sizeHint().height());
}

bool ToolSlider::event(QEvent *event)
{
    if (event->type() == QEvent::ApplicationFontChange || event->type() == QEvent::FontChange) {
        updateGeometry();
        placeChildren();
        update();
    }
    return QWidget::event(event);
}

bool ToolSlider::eventFilter(QObject *watched, QEvent *event)
{
    // An ignored wheel event travels on to the parents, up to the scroll
    // area that holds the slider.
    if (watched == m_slider && event->type() == QEvent::Wheel && !takesWheel()) {
        event->ignore();
        return true;
    }
    // A focused slider keeps its notches, also where its owner stops the
    // value short of where the notch would take it: the column under the
    // pointer must not start scrolling in the middle of a run.
    if (watched == m_slider && event->type() == QEvent::Wheel) {
        // Called directly through QObject, where event() is public; sendEvent would run this
        // filter again.
        static_cast<QObject *>(m_slider)->event(event);
        event->accept();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void ToolSlider::resizeEvent(QResizeEvent *)
{
    placeChildren();
}

void ToolSlider::placeChildren()
{
    const int row = int(std::ceil(rowHeight()));
    m_slider->setGeometry(0, row, width(), kSliderHeight);
    const QSize mini = m_reset->sizeHint();
    // Rounding the readout's left edge down keeps the gap from shrinking: an edge at 252.6 counts
    // as 252.
    m_reset->setGeometry(int(std::floor(readoutRect().left())) - kReadoutGap - mini.width(),
                         (row - mini.height()) / 2, mini.width(), mini.height());
}

void ToolSlider::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::TextAntialiasing);
    if (!isEnabled())
        painter.setOpacity(ControlPaint::kDisabledOpacity);
    const QRectF readoutBox = readoutRect();
    const double row = rowHeight();
    // A long readout can leave less than nothing for the label; the floor of 0 keeps its box from
    // getting a negative width.
    const double labelRoom = std::max(0.0, readoutBox.left() - kReadoutGap -
                                               (isResetVisible() ? m_reset->width() + kReadoutGap : 0));
    const QFont labelFont = VT::font(VT::label);
    painter.setFont(labelFont);
    painter.setPen(VT::textSecondary);
    painter.drawText(QRectF(0, 0, labelRoom, row), Qt::AlignLeft | Qt::AlignVCenter,
                     QFontMetricsF(labelFont).elidedText(m_label, Qt::ElideRight, labelRoom));

    const QFont readoutFont = VT::font(readoutStyle());
    const QFontMetricsF metrics(readoutFont);
    // Centres the font's line in the row, then goes down by the ascent to reach the baseline.
    const double baseline = (row - metrics.height()) / 2 + metrics.ascent();
    ControlPaint::drawTabularRightAligned(painter, readoutFont, readoutBox.right(), baseline, readout(),
                                          VT::textPrimary);
}

} // namespace vellumo
