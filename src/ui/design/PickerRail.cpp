#include "ui/design/PickerRail.h"

#include "ui/design/ClearScroll.h"
#include "ui/design/VT.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QScrollBar>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>

namespace vellumo {

namespace {

// Room kept beside an item that keyboard focus scrolls into view.
constexpr int kFocusMargin = 16;
constexpr int kHintWidth = 320;
constexpr int kFadeWidth = 28;

// The soft end of a cut edge: the ground colour growing from clear to solid
// towards the edge. It takes no clicks.
class EdgeFade final : public QWidget {
public:
    EdgeFade(Qt::Edge edge, QWidget *parent) : QWidget(parent), m_edge(edge)
    {
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setFocusPolicy(Qt::NoFocus);
        hide();
    }

    void setColor(const QColor &color)
    {
        m_color = color;
        update();
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        const bool left = m_edge == Qt::LeftEdge;
        QLinearGradient gradient(left ? width() : 0, 0, left ? 0 : width(), 0);
        QColor clear = m_color;
        clear.setAlpha(0);
        gradient.setColorAt(0, clear);
        gradient.setColorAt(1, m_color);
        painter.fillRect(rect(), gradient);
    }

private:
    Qt::Edge m_edge;
    QColor m_color = VT::panel;
};

} // namespace

PickerRail::PickerRail(int count, ItemBuilder builder, int height, int gap, QWidget *parent)
    : QScrollArea(parent), m_count(std::max(0, count)), m_builder(std::move(builder)), m_height(height),
      m_gap(gap), m_row(new QWidget), m_fadeLeft(new EdgeFade(Qt::LeftEdge, this)),
      m_fadeRight(new EdgeFade(Qt::RightEdge, this))
{
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setFocusPolicy(Qt::NoFocus);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setFixedHeight(height);
    setWidgetResizable(false);
    m_row->resize(0, height);
    // The rail shows its ground.
    setClearContent(*this, m_row);
    m_row->installEventFilter(this);
    viewport()->installEventFilter(this);
    connect(horizontalScrollBar(), &QScrollBar::valueChanged, this, &PickerRail::buildAhead);
    connect(horizontalScrollBar(), &QScrollBar::valueChanged, this, &PickerRail::updateFades);
    connect(horizontalScrollBar(), &QScrollBar::rangeChanged, this, &PickerRail::updateFades);
}

void PickerRail::setFadeColor(const QColor &color)
{
    static_cast<EdgeFade *>(m_fadeLeft)->setColor(color);
    static_cast<EdgeFade *>(m_fadeRight)->setColor(color);
}

bool PickerRail::fadesLeft() const
{
    return !m_fadeLeft->isHidden();
}

bool PickerRail::fadesRight() const
{
    return !m_fadeRight->isHidden();
}

void PickerRail::updateFades()
{
    const QScrollBar *bar = horizontalScrollBar();
    const QRect view = viewport()->geometry();
    m_fadeLeft->setGeometry(view.left(), view.top(), std::min(kFadeWidth, view.width()), view.height());
    m_fadeRight->setGeometry(view.right() + 1 - m_fadeLeft->width(), view.top(), m_fadeLeft->width(),
                             view.height());
    m_fadeLeft->setVisible(bar->value() > bar->minimum());
    m_fadeRight->setVisible(bar->value() < bar->maximum());
    m_fadeLeft->raise();
    m_fadeRight->raise();
}

QWidget *PickerRail::item(int index) const
{
    return index >= 0 && index < m_items.size() ? m_items[index] : nullptr;
}

void PickerRail::reset(int count, ItemBuilder builder)
{
    int focused = -1;
    if (QWidget *focus = QApplication::focusWidget(); focus && m_row->isAncestorOf(focus))
        focused = indexOf(focus);
    const int scroll = horizontalScrollBar()->value();
    // An item may be the sender of the signal that led here: it goes later.
    for (QWidget *old : std::as_const(m_items)) {
        old->hide();
        old->setParent(nullptr);
        old->deleteLater();
    }
    m_items.clear();
    m_count = std::max(0, count);
    m_builder = std::move(builder);
    buildTo(focused);
    buildAhead();
    horizontalScrollBar()->setValue(scroll);
    if (QWidget *again = item(std::min(focused, m_count - 1)))
        again->setFocus(Qt::OtherFocusReason);
}

void PickerRail::ensureItemVisible(int index)
{
    buildTo(index);
    if (QWidget *target = item(index))
        ensureWidgetVisible(target, kFocusMargin, 0);
}

QRect PickerRail::itemGeometry(int index) const
{
    const QWidget *target = item(index);
    return target ? target->geometry().translated(m_row->pos()) : QRect();
}

QSize PickerRail::sizeHint() const
{
    return QSize(kHintWidth, m_height);
}

QSize PickerRail::minimumSizeHint() const
{
    return QSize(0, m_height);
}

void PickerRail::buildTo(int index)
{
    const int last = std::min(index, m_count - 1);
    if (last < m_items.size())
        return;
    while (m_items.size() <= last) {
        QWidget *built = m_builder ? m_builder(int(m_items.size())) : nullptr;
        if (!built)
            built = new QWidget;
        built->setParent(m_row);
        placeInTabOrder(built);
        watch(built);
        built->show();
        m_items.append(built);
    }
    layOutItems();
}

void PickerRail::buildAhead()
{
    // Laying out moves the scroll bar, which calls here again: the running
    // build carries on from where the layout leaves it.
    if (m_layingOut)
        return;
    // Items are built until they reach a whole view past the visible end.
    const int reach = horizontalScrollBar()->value() + 2 * std::max(viewport()->width(), 1);
    while (m_items.size() < m_count) {
        const int extent = m_items.isEmpty() ? 0 : m_items.last()->geometry().right() + 1;
        if (extent >= reach)
            break;
        buildTo(int(m_items.size()));
    }
}

void PickerRail::layOutItems()
{
    if (m_layingOut)
        return;
    m_layingOut = true;
    int x = 0;
    for (QWidget *each : std::as_const(m_items)) {
        // The item's own size, within its limits and the row's height.
        const QSize hint = each->sizeHint()
                               .expandedTo(each->minimumSize())
                               .boundedTo(each->maximumSize())
                               .boundedTo(QSize(QWIDGETSIZE_MAX, m_height));
        each->setGeometry(x, (m_height - hint.height()) / 2, hint.width(), hint.height());
        x += hint.width() + m_gap;
    }
    const int built = int(m_items.size());
    int width = built > 0 ? x - m_gap : 0;
    if (built > 0 && built < m_count) {
        // Items not built yet are assumed as wide as the built ones on average.
        width += int(std::ceil(double(width) / built + m_gap)) * (m_count - built);
    }
    m_row->resize(width, m_height);
    m_layingOut = false;
}

void PickerRail::watch(QWidget *widget)
{
    widget->installEventFilter(this);
    for (QWidget *child : widget->findChildren<QWidget *>())
        child->installEventFilter(this);
}

void PickerRail::placeInTabOrder(QWidget *built)
{
    // An item built late would join the tab order at the window's end, after
    // whatever is laid out below the rail: it follows the item before it, and
    // the first follows the control before the rail.
    QWidget *before = m_items.isEmpty() ? nullptr : m_items.last();
    for (QWidget *walk = previousInFocusChain(); !before && walk && walk != this;
         walk = walk->previousInFocusChain()) {
        if (walk == window())
            break;
        if ((walk->focusPolicy() & Qt::TabFocus) && !isAncestorOf(walk))
            before = walk;
    }
    if (before && built->focusPolicy() != Qt::NoFocus)
        QWidget::setTabOrder(before, built);
}

int PickerRail::indexOf(const QWidget *widget) const
{
    while (widget && widget->parentWidget() != m_row)
        widget = widget->parentWidget();
    return widget ? int(m_items.indexOf(const_cast<QWidget *>(widget))) : -1;
}

void PickerRail::resizeEvent(QResizeEvent *event)
{
    QScrollArea::resizeEvent(event);
    updateFades();
    if (isVisible())
        buildAhead();
}

void PickerRail::showEvent(QShowEvent *event)
{
    QScrollArea::showEvent(event);
    buildAhead();
}

void PickerRail::wheelEvent(QWheelEvent *event)
{
    QPoint delta = event->pixelDelta().isNull() ? event->angleDelta() / 2 : event->pixelDelta();
    // The plain vertical turn belongs to the column that holds the rail;
    // shift turns it sideways, as desktop rows do.
    if (delta.x() == 0 && event->modifiers().testFlag(Qt::ShiftModifier))
        delta.setX(delta.y());
    QScrollBar *bar = horizontalScrollBar();
    const int before = bar->value();
    if (delta.x() != 0)
        bar->setValue(before - delta.x());
    // A vertical turn, or one the rail cannot follow, scrolls what holds it.
    if (bar->value() == before)
        event->ignore();
    else
        event->accept();
}

bool PickerRail::handleDrag(QWidget *widget, QEvent *event)
{
    switch (event->type()) {
    case QEvent::MouseButtonPress: {
        const auto *mouse = static_cast<QMouseEvent *>(event);
        if (mouse->button() == Qt::LeftButton) {
            m_pressed = true;
            m_dragging = false;
            m_pressAt = mouse->globalPosition().toPoint();
            m_pressScroll = horizontalScrollBar()->value();
        }
        return false;
    }
    case QEvent::MouseMove: {
        if (!m_pressed)
            return false;
        const auto *mouse = static_cast<QMouseEvent *>(event);
        const QPoint moved = mouse->globalPosition().toPoint() - m_pressAt;
        if (!m_dragging && moved.manhattanLength() >= QApplication::startDragDistance() &&
            horizontalScrollBar()->maximum() > 0) {
            m_dragging = true;
            // The item under the press lets go without a tap.
            if (widget != viewport()) {
                QMouseEvent cancel(QEvent::MouseButtonRelease, QPointF(-1e6, -1e6), mouse->globalPosition(),
                                   Qt::LeftButton, Qt::NoButton, mouse->modifiers());
                m_pressed = false;
                QApplication::sendEvent(widget, &cancel);
                m_pressed = true;
            }
        }
        if (m_dragging)
            horizontalScrollBar()->setValue(m_pressScroll - moved.x());
        return m_dragging;
    }
    case QEvent::MouseButtonRelease: {
        if (!m_pressed)
            return false;
        const bool dragged = m_dragging;
        m_pressed = false;
        m_dragging = false;
        return dragged;
    }
    default:
        return false;
    }
}

bool PickerRail::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_row) {
        if (event->type() == QEvent::LayoutRequest)
            layOutItems();
        // The scroll area follows the row's size from here.
        return QScrollArea::eventFilter(watched, event);
    }
    auto *widget = qobject_cast<QWidget *>(watched);
    if (!widget)
        return QScrollArea::eventFilter(watched, event);
    if (widget == viewport())
        return handleDrag(widget, event) || QScrollArea::eventFilter(watched, event);

    const int index = indexOf(widget);
    if (index < 0)
        return false;
    switch (event->type()) {
    case QEvent::FocusIn:
        // The next item is built, so the tab order reaches it.
        buildTo(index + 1);
        ensureWidgetVisible(m_items[index], kFocusMargin, 0);
        return false;
    case QEvent::KeyPress: {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key != Qt::Key_Left && key != Qt::Key_Right)
            return false;
        const int next = index + (key == Qt::Key_Right ? 1 : -1);
        buildTo(next);
        if (QWidget *target = item(next); target && target->focusPolicy() != Qt::NoFocus)
            target->setFocus(Qt::TabFocusReason);
        return true;
    }
    case QEvent::ChildPolished:
        // Parts an item adds later take part in dragging too.
        if (auto *child = qobject_cast<QWidget *>(static_cast<QChildEvent *>(event)->child()))
            child->installEventFilter(this);
        return false;
    default:
        return handleDrag(widget, event);
    }
}

} // namespace vellumo
