/*
 * Floats one short message over the bottom of a window and takes it away again. `show` clears the
 * messages already there and builds the new one, whose constructor sizes and places it, then
 * starts the entry and the wait. The timeout, `trigger` and `dismiss` all go through `leave`,
 * which plays the exit, after which the widget deletes itself. `presence` drives both the vertical
 * offset and the opacity, and `leaving` marks a message that must not react again.
 */
#include "ui/shell/SnackBar.h"

#include "ui/design/ControlPaint.h"
#include "ui/design/VT.h"
#include "ui/shell/Motion.h"
#include "ui/shell/TextButton.h"

#include <QEnterEvent>
#include <QEvent>
#include <QFontMetricsF>
#include <QGraphicsOpacityEffect>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QTimer>
#include <QVariantAnimation>

#include <algorithm>
#include <cmath>

namespace vellumo {

namespace {

constexpr int kSideMargin = 16;
constexpr int kBottomMargin = 24;
constexpr int kMinWidth = 288;
constexpr int kMaxWidth = 560;
constexpr int kHorizontalInset = 16;
constexpr int kVerticalInset = 14;
// The action's own inset carries it; this keeps it off the edge.
constexpr int kActionInset = 6;
constexpr int kActionGap = 8;
constexpr int kEnterMs = 220;
constexpr int kLeaveMs = 160;
// How far the message rises as it comes in.
constexpr double kRise = 12;

} // namespace

struct SnackBar::Private {
    SnackBar *q;
    QPointer<QWidget> window;
    QString text;
    QString actionLabel;
    QColor ground = VT::raisedHigh;
    std::function<void()> action;
    TextButton *button = nullptr;
    QTimer timer;
    QVariantAnimation *animation = nullptr;
    QGraphicsOpacityEffect *fade = nullptr;
    double presence = 0; // 0 away, 1 fully in
    bool leaving = false;
    // While the pointer rests on the message its wait stands still.
    bool hovered = false;
    int remainingMs = 0;

    double textWidth(int width) const;
    void layout();
    void place();
    void animate(bool in);
    void leave();
};

// Width left for text in a message `width` wide. At 560 without a button it is 560 - 16 - 16 =
// 528; with a button 80 wide it is 560 - 16 - (80 + 8 + 6) = 450. `layout` and `paintEvent` both
// use it, so the text is drawn with the wrapping it was measured for.
double SnackBar::Private::textWidth(int width) const
{
    const int actionRoom = button ? button->sizeHint().width() + kActionGap + kActionInset : kHorizontalInset;
    return std::max(0, width - kHorizontalInset - actionRoom);
}

void SnackBar::Private::layout()
{
    if (!window)
        return;
    const QFont font = VT::font(VT::body);
    const int available = std::max(0, window->width() - 2 * kSideMargin);
    const int actionRoom = button ? button->sizeHint().width() + kActionGap + kActionInset : kHorizontalInset;
    const int natural =
        kHorizontalInset + int(std::ceil(QFontMetricsF(font).horizontalAdvance(text))) + actionRoom;
    // Both bounds give way to the room available, which also keeps the lower one from passing the
    // upper, as `std::clamp` requires. In a window 300 wide, 268 is available and both bounds
    // become 268.
    const int width = std::clamp(natural, std::min(kMinWidth, available), std::min(kMaxWidth, available));
    const double textHeight =
        ControlPaint::paragraphHeight(font, VT::lineHeight(VT::body), text, textWidth(width));
    int height = int(std::ceil(textHeight)) + 2 * kVerticalInset;
    if (button)
        height = std::max(height, button->sizeHint().height() + 2 * kActionInset);
    q->resize(width, height);
    if (button) {
        const QSize size = button->sizeHint();
        button->setGeometry(width - kActionInset - size.width(), (height - size.height()) / 2, size.width(),
                            size.height());
    }
    place();
}

void SnackBar::Private::place()
{
    if (!window)
        return;
    // Away, the message sits 12 pixels below its resting place; at presence 0.5 it is 6 below. In
    // a window 800 high, a message 48 high rests at y = 800 - 24 - 48 = 728.
    const double drop = (1 - presence) * kRise;
    q->move((window->width() - q->width()) / 2,
            window->height() - kBottomMargin - q->height() + int(std::lround(drop)));
}

void SnackBar::Private::animate(bool in)
{
    animation->stop();
    if (motion::reduced()) {
        presence = in ? 1 : 0;
        place();
        if (!in)
            q->deleteLater();
        return;
    }
    if (!fade) {
        fade = new QGraphicsOpacityEffect(q);
        q->setGraphicsEffect(fade);
    }
    fade->setOpacity(presence);
    // Starting from the current presence lets a message told to leave during its entry turn back
    // from where it stands, without a jump.
    animation->setStartValue(presence);
    animation->setEndValue(in ? 1.0 : 0.0);
    animation->setDuration(in ? kEnterMs : kLeaveMs);
    animation->start();
}

void SnackBar::Private::leave()
{
    if (leaving)
        return;
    leaving = true;
    timer.stop();
    if (button)
        button->setEnabled(false);
    animate(false);
}

SnackBar *SnackBar::show(QWidget *window, const QString &text, const QString &actionLabel,
                         std::function<void()> action)
{
    if (!window)
        return nullptr;
    // Direct children alone are searched, so messages in nested widgets stay. `deleteLater`
    // matters when the new message is shown from the old one's own action, whose call is still on
    // the stack.
    for (SnackBar *old : window->findChildren<SnackBar *>(Qt::FindDirectChildrenOnly)) {
        // The new message takes the place at once; the old one goes without a fade.
        old->d->leaving = true;
        old->d->timer.stop();
        old->hide();
        old->deleteLater();
    }
    return new SnackBar(window, text, actionLabel, std::move(action));
}

SnackBar::SnackBar(QWidget *window, const QString &text, const QString &actionLabel,
                   std::function<void()> action)
    : QWidget(window), d(std::make_unique<Private>())
{
    d->q = this;
    d->window = window;
    d->text = text;
    d->actionLabel = actionLabel;
    d->action = std::move(action);
    setObjectName(QStringLiteral("snackBar"));
    setAccessibleName(text);
    setAttribute(Qt::WA_NoMousePropagation);
    if (!actionLabel.isEmpty()) {
        d->button = new TextButton(actionLabel, VT::accent, this);
        d->button->setObjectName(QStringLiteral("snackBarAction"));
        connect(d->button, &TextButton::clicked, this, &SnackBar::trigger);
    }

    d->animation = new QVariantAnimation(this);
    connect(d->animation, &QVariantAnimation::valueChanged, this, [this](const QVariant &value) {
        const double t = value.toDouble();
        // The entry runs from 0 to 1, so its value doubles as progress for the easing curve. The
        // exit may start below 1 and stays linear.
        d->presence = d->leaving ? t : motion::easeOutCubic().valueForProgress(t);
        if (d->fade)
            d->fade->setOpacity(d->presence);
        d->place();
    });
    connect(d->animation, &QVariantAnimation::finished, this, [this] {
        if (d->leaving) {
            hide();
            deleteLater();
            return;
        }
        // At rest the message draws directly, without the offscreen fade.
        setGraphicsEffect(nullptr);
        // Removing the effect has deleted it, so the pointer must be cleared for `animate` to make
        // a new one on the way out.
        d->fade = nullptr;
    });
    d->animation->setEasingCurve(QEasingCurve::Linear);

    d->timer.setSingleShot(true);
    d->timer.setInterval(actionLabel.isEmpty() ? kTimeoutMs : kTimeoutWithActionMs);
    connect(&d->timer, &QTimer::timeout, this, [this] { d->leave(); });

    window->installEventFilter(this);
    d->layout();
    // Qualified because the static `show` hides the inherited one.
    QWidget::show();
    raise();
    d->animate(true);
    d->timer.start();
}

SnackBar::~SnackBar()
{
    // The message may also die as a child of a window being destroyed; the `QPointer` is null by
    // then and there is no filter to remove.
    if (d->window)
        d->window->removeEventFilter(this);
}

QString SnackBar::text() const
{
    return d->text;
}

QString SnackBar::actionLabel() const
{
    return d->actionLabel;
}

void SnackBar::trigger()
{
    if (d->leaving || d->actionLabel.isEmpty())
        return;
    // The action is moved out first and called last, from a local: it may show a new message in
    // the same window, and nothing of this one is used afterwards. `leave` has run by then, so a
    // nested `trigger` returns at once.
    const std::function<void()> action = std::move(d->action);
    d->action = {};
    d->leave();
    if (action)
        action();
}

void SnackBar::dismiss()
{
    d->leave();
}

int SnackBar::timeout() const
{
    return d->timer.interval();
}

void SnackBar::setTimeout(int ms)
{
    d->timer.setInterval(ms);
    d->remainingMs = ms;
    if (ms <= kStays)
        d->timer.stop();
    else if (!d->leaving && !d->hovered)
        d->timer.start();
}

bool SnackBar::isLeaving() const
{
    return d->leaving;
}

QColor SnackBar::ground() const
{
    return d->ground;
}

void SnackBar::setGround(const QColor &ground)
{
    d->ground = ground;
    update();
}

void SnackBar::enterEvent(QEnterEvent *)
{
    d->hovered = true;
    if (d->timer.isActive()) {
        d->remainingMs = d->timer.remainingTime();
        d->timer.stop();
    }
}

void SnackBar::leaveEvent(QEvent *)
{
    d->hovered = false;
    // A pointer that came 1500 ms into a wait of 4000 leaves 2500 to run from here. A message set
    // to stay has no wait to resume. The floor of 1 ms lets a wait that had just run out still end
    // through the timer.
    if (!d->leaving && !d->timer.isActive() && d->timer.interval() > kStays)
        d->timer.start(std::max(1, d->remainingMs));
}

bool SnackBar::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == d->window && event->type() == QEvent::Resize)
        d->layout();
    return QWidget::eventFilter(watched, event);
}

void SnackBar::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    const QRectF box(rect());
    painter.fillPath(ControlPaint::roundedRect(box, VT::radiusMedium), d->ground);
    painter.setPen(QPen(VT::hairlineStrong, 1));
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(ControlPaint::roundedRect(box.adjusted(0.5, 0.5, -0.5, -0.5), VT::radiusMedium - 0.5));

    const QFont font = VT::font(VT::body);
    const double lineHeight = VT::lineHeight(VT::body);
    const double width = d->textWidth(this->width());
    const double height = ControlPaint::paragraphHeight(font, lineHeight, d->text, width);
    const QRectF area(kHorizontalInset, (box.height() - height) / 2, width, height);
    ControlPaint::drawParagraph(painter, font, lineHeight, d->text, area, VT::textPrimary);
}

} // namespace vellumo
