/*
 * Draws one page as a small bordered picture with its number, and turns mouse and key events into
 * signals for its owner. The setters store state and ask for a repaint, and paintEvent draws
 * everything from that state, leaving the page itself to paintPage and its cached preview. The
 * mouse handlers, the long-press timer and the context menu share m_gesture, so one press ends as
 * a tap, a drag or a long press, but not as two of them.
 */
#include "ui/editor/PageThumb.h"

#include "render/PainterStateGuard.h"
#include "ui/design/ControlPaint.h"
#include "ui/design/Icons.h"
#include "ui/design/StateMotion.h"
#include "ui/design/VT.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QFontMetricsF>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

#include <cmath>

namespace vellumo {

namespace {

constexpr double kNumberSize = 10;
constexpr int kCurrentWeight = 700;
constexpr int kOtherWeight = 500;
// The page sits inside the thickest border, so the border's change does not
// move or redraw it.
constexpr double kMaxBorder = 2;

VT::TypeStyle numberStyle(int weight)
{
    return VT::small.withSize(kNumberSize).withWeight(weight);
}

// Measured at the current page's weight for every number, so the box above keeps its height when
// the selection moves.
int numberHeight()
{
    return int(std::ceil(VT::lineHeight(numberStyle(kCurrentWeight))));
}

QColor mix(const QColor &from, const QColor &to, double t)
{
    auto lerp = [t](float a, float b) { return a + float(t) * (b - a); };
    return QColor::fromRgbF(lerp(from.redF(), to.redF()), lerp(from.greenF(), to.greenF()),
                            lerp(from.blueF(), to.blueF()), lerp(from.alphaF(), to.alphaF()));
}

} // namespace

PageThumb::PageThumb(QWidget *parent)
    : QWidget(parent), m_selection(new StateMotion(this, false)), m_pickUp(new StateMotion(this, false))
{
    // A click on a page focuses it too, so that Delete and the arrows then
    // act on the page the user just picked, as in a file manager.
    setFocusPolicy(Qt::StrongFocus);
    // The slack and the corners outside the rounded border stay unpainted, so the widget must not
    // claim to fill its whole rectangle.
    setAttribute(Qt::WA_OpaquePaintEvent, false);
    m_longPress.setSingleShot(true);
    m_longPress.setInterval(kLongPressMs);
    // Only a press that has not turned into a drag becomes a long press. Moving on to `held` also
    // keeps the later release from emitting tapped().
    connect(&m_longPress, &QTimer::timeout, this, [this] {
        if (m_gesture != Gesture::pressed)
            return;
        m_gesture = Gesture::held;
        Q_EMIT menuRequested();
    });
}

PageThumb::~PageThumb() = default;

QSize PageThumb::sizeFor(int itemHeight)
{
    return QSize(kWidth + 2 * kSlack, itemHeight + 2 * kSlack);
}

void PageThumb::setPage(const Scene &scene, QSizeF canvasSize, const QImage &image, const PageRow &row)
{
    // Compared before the members are overwritten: m_shown points at m_image, so assigning first
    // would set the new picture against itself and miss the change. On the first call m_shown is
    // empty, which counts as a change.
    const bool same = canvasSize == m_canvasSize && m_shown &&
                      !ScenePainter(scene, &image).inRow(row).shouldRepaint(*m_shown);
    m_scene = scene;
    m_canvasSize = canvasSize;
    m_image = image;
    m_pageRow = row;
    // Rebuilt even when nothing changed, and from the members, so that it never points at the
    // caller's image.
    m_shown = ScenePainter(m_scene, &m_image).inRow(m_pageRow);
    setAccessibleName(tr("Page %1").arg(m_number));
    if (!same)
        update();
}

void PageThumb::setNumber(int number)
{
    if (number == m_number)
        return;
    m_number = number;
    setAccessibleName(tr("Page %1").arg(m_number));
    update();
}

void PageThumb::setUntranslated(bool untranslated)
{
    if (untranslated == m_untranslated)
        return;
    m_untranslated = untranslated;
    setAccessibleDescription(untranslated ? tr("Not translated yet") : QString());
    update();
}

// The border eases through m_selection, while the number's weight and colour follow m_current and
// switch with the next paint.
void PageThumb::setCurrent(bool current)
{
    if (current == m_current)
        return;
    m_current = current;
    m_selection->setOn(current);
    update();
}

void PageThumb::setPickedUp(bool pickedUp)
{
    m_pickUp->setOn(pickedUp);
}

int PageThumb::paintCount() const
{
    return m_preview.paintCount(SceneLayer::background) + m_preview.paintCount(SceneLayer::device) +
           m_preview.paintCount(SceneLayer::caption);
}

double PageThumb::scale() const
{
    return 1 + kPickUpGrowth * m_pickUp->value();
}

// The page's box without its number. An item of height h makes the widget h + 6 high, which leaves
// h - 4 - numberHeight() for the box; a widget too low for that gets an empty box, not a negative
// one.
QRectF PageThumb::boxRect() const
{
    const double boxHeight = height() - 2 * kSlack - kNumberGap - numberHeight();
    return QRectF(kSlack, kSlack, kWidth, std::max(0.0, boxHeight));
}

void PageThumb::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing);
    // Scales about the middle, so the item grows evenly. At 1.06 the box is 42.4 wide, 1.2 more on
    // each side, which fits in the slack of 3.
    const QPointF centre = QRectF(rect()).center();
    painter.translate(centre);
    painter.scale(scale(), scale());
    painter.translate(-centre);

    const QRectF box = boxRect();
    paintPage(painter, box.adjusted(kMaxBorder, kMaxBorder, -kMaxBorder, -kMaxBorder));

    const double t = m_selection->value();
    // The line is centred on its path, so the path moves in by half the width to keep the outer
    // edge on the box. When selected, the width is 2, the inset 1 and the path's radius 7, and the
    // outer corner stays at 8.
    const double border = 1 + t;
    painter.setPen(QPen(mix(VT::hairline, VT::accent, t), border));
    painter.setBrush(Qt::NoBrush);
    const double half = border / 2;
    painter.drawPath(ControlPaint::roundedRect(box.adjusted(half, half, -half, -half), kRadius - half));

    if (m_untranslated) {
        // Dark under a light icon, so it reads on any page.
        const QRectF badge(box.right() - kBadgeInset - kBadgeSize, box.top() + kBadgeInset, kBadgeSize,
                           kBadgeSize);
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor(0, 0, 0, 184));
        painter.drawEllipse(badge);
        Icons::paint(painter, QStringLiteral("translate"), VT::textPrimary,
                     badge.marginsRemoved(QMarginsF(3, 3, 3, 3)));
    }

    const int weight = m_current ? kCurrentWeight : kOtherWeight;
    painter.setFont(VT::font(numberStyle(weight)));
    painter.setPen(m_current ? VT::textPrimary : VT::textMuted);
    // Takes in the slack at both sides, 46 in all, to give long numbers more room than the box
    // has.
    const QRectF numberRect(box.left() - kSlack, box.bottom() + kNumberGap, box.width() + 2 * kSlack,
                            numberHeight());
    painter.drawText(numberRect, Qt::AlignHCenter | Qt::AlignVCenter, QString::number(m_number));
    if (ControlPaint::showsFocusRing(this))
        ControlPaint::paintFocusRing(painter, box.adjusted(-2, -2, 2, 2), kRadius + 2);
}

void PageThumb::paintPage(QPainter &painter, const QRectF &inner)
{
    if (m_scene.id.isEmpty() || inner.isEmpty())
        return;
    // Drawn for the item at rest: while it is enlarged the page is scaled
    // with it rather than drawn again for every step.
    const double dpr = devicePixelRatioF();
    // In device pixels, rounded down so that the bounds do not exceed the inner area: 36 wide at a
    // ratio of 1.5 gives 54 pixels, which the division by dpr below turns back into 36.
    const QSize bounds(int(std::floor(inner.width() * dpr)), int(std::floor(inner.height() * dpr)));
    const QImage &page = m_preview.render(m_scene, m_image.isNull() ? nullptr : &m_image, m_canvasSize,
                                          bounds, SceneComposition::page, std::nullopt, m_pageRow);
    if (page.isNull())
        return;
    const QSizeF size = QSizeF(page.size()) / dpr;
    const QRectF target(inner.center() - QPointF(size.width() / 2, size.height() / 2), size);
    // The clip is for the page alone. Left on the painter, it would cut away the border, which
    // lies outside `inner`, and the number below.
    PainterStateGuard guard(painter);
    QPainterPath clip = ControlPaint::roundedRect(inner, kRadius - kMaxBorder);
    painter.setClipPath(clip, Qt::IntersectClip);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(target, page);
}

void PageThumb::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton) {
        QWidget::mousePressEvent(event);
        return;
    }
    m_gesture = Gesture::pressed;
    // Global, so that the distance stays right even if the widget itself is moved during the drag.
    m_pressAt = event->globalPosition().toPoint();
    m_longPress.start();
    event->accept();
}

void PageThumb::mouseMoveEvent(QMouseEvent *event)
{
    const int distance = event->globalPosition().toPoint().x() - m_pressAt.x();
    // Movement in either direction starts the drag, but only the horizontal part is reported: with
    // a start distance of 10, going 6 right and 4 down starts it and sends 6. dragStarted() comes
    // before the first dragMoved(), both from the same event.
    if (m_gesture == Gesture::pressed && (event->globalPosition().toPoint() - m_pressAt).manhattanLength() >=
                                             QApplication::startDragDistance()) {
        m_gesture = Gesture::dragging;
        m_longPress.stop();
        Q_EMIT dragStarted();
    }
    if (m_gesture == Gesture::dragging)
        Q_EMIT dragMoved(distance);
    event->accept();
}

void PageThumb::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton) {
        QWidget::mouseReleaseEvent(event);
        return;
    }
    m_longPress.stop();
    // Cleared before the signals, so that a slot already finds the gesture over. After a long
    // press or a context menu, neither signal is sent.
    const Gesture gesture = std::exchange(m_gesture, Gesture::none);
    if (gesture == Gesture::dragging)
        Q_EMIT dragFinished();
    else if (gesture == Gesture::pressed)
        Q_EMIT tapped();
    event->accept();
}

void PageThumb::contextMenuEvent(QContextMenuEvent *event)
{
    if (m_gesture == Gesture::dragging)
        return;
    // Ends a press still under way, so that neither the timer nor the release adds a second action
    // to the menu.
    m_longPress.stop();
    m_gesture = Gesture::none;
    Q_EMIT contextMenuRequested(event->reason() == QContextMenuEvent::Mouse ? event->globalPos()
                                                                            : mapToGlobal(rect().center()));
    event->accept();
}

void PageThumb::keyPressEvent(QKeyEvent *event)
{
    switch (event->key()) {
    case Qt::Key_Space:
    case Qt::Key_Return:
    case Qt::Key_Enter:
        Q_EMIT tapped();
        event->accept();
        return;
    case Qt::Key_Menu:
    case Qt::Key_F10:
        if (event->key() == Qt::Key_Menu || event->modifiers() == Qt::ShiftModifier) {
            // Holding the key down asks for one menu; the repeats are accepted without a signal.
            if (!event->isAutoRepeat())
                Q_EMIT contextMenuRequested(mapToGlobal(rect().center()));
            event->accept();
            return;
        }
        QWidget::keyPressEvent(event);
        return;
    default:
        QWidget::keyPressEvent(event);
    }
}

// paintEvent decides on the focus ring each time it draws, so a change of focus has to lead to a
// repaint.
void PageThumb::focusInEvent(QFocusEvent *event)
{
    QWidget::focusInEvent(event);
    update();
}

void PageThumb::focusOutEvent(QFocusEvent *event)
{
    QWidget::focusOutEvent(event);
    update();
}

} // namespace vellumo
