/*
 * Turns a left-button drag on a thin strip into signals and resizes nothing itself. A press stores
 * the pointer's screen position and emits `dragStarted`, moves then emit `dragged`, and the
 * release emits it a last time before the drag ends.
 */
#include "ui/editor/ResizeGrip.h"

#include "ui/design/ControlPaint.h"
#include "ui/design/VT.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

namespace vellumo {

ResizeGrip::ResizeGrip(QWidget *parent) : QWidget(parent)
{
    setCursor(Qt::SizeVerCursor);
    setFixedHeight(kHeight);
    setAccessibleName(tr("Resize the inspector"));
}

QSize ResizeGrip::sizeHint() const
{
    return QSize(VT::gripSize.width(), kHeight);
}

QSize ResizeGrip::minimumSizeHint() const
{
    return QSize(0, kHeight);
}

void ResizeGrip::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton)
        return QWidget::mousePressEvent(event);
    // Measured on the screen: the grip itself moves while it is dragged.
    m_pressY = event->globalPosition().y();
    m_dragging = true;
    Q_EMIT dragStarted();
    event->accept();
}

void ResizeGrip::mouseMoveEvent(QMouseEvent *event)
{
    if (!m_dragging)
        return QWidget::mouseMoveEvent(event);
    // The distance is the total since the press, not a step: a press at 500 and moves to 510 and
    // 530 give 10, then 30. A receiver has to add it to the size it had at `dragStarted`, not to
    // the current one.
    Q_EMIT dragged(event->globalPosition().y() - m_pressY);
    event->accept();
}

void ResizeGrip::mouseReleaseEvent(QMouseEvent *event)
{
    if (!m_dragging || event->button() != Qt::LeftButton)
        return QWidget::mouseReleaseEvent(event);
    Q_EMIT dragged(event->globalPosition().y() - m_pressY);
    m_dragging = false;
    event->accept();
}

void ResizeGrip::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QSizeF pill(VT::gripSize);
    const QRectF box((width() - pill.width()) / 2, (height() - pill.height()) / 2, pill.width(),
                     pill.height());
    painter.fillPath(ControlPaint::roundedRect(box, VT::radiusPill), VT::raisedHigh);
}

} // namespace vellumo
