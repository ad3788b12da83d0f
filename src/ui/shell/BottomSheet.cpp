/*
 * Covers a window with a scrim and slides a panel with the caller's content over its lower part.
 * One fraction, `shown`, drives both the panel's position and the scrim's opacity, whether the
 * animation or a drag sets it. layout() sizes the panel and then calls place(), which positions it
 * from that size. The panel's mouse events arrive through the event filter as press, drag and
 * release, and a release may slide the sheet back, leave it, or close it. All closing goes through
 * Private::close(), which hands focus back, slides out and lets the sheet delete itself.
 */
#include "ui/shell/BottomSheet.h"

#include "ui/design/ControlPaint.h"
#include "ui/design/VT.h"
#include "ui/shell/DragTracker.h"
#include "ui/shell/Motion.h"
#include "ui/shell/RoundedClip.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QVariantAnimation>

#include <algorithm>
#include <cmath>

namespace vellumo {

namespace {

constexpr int kOpenMs = 250;
constexpr int kCloseMs = 200;
// The shortest slide back after a drag, so that a small one still reads.
constexpr int kMinSettleMs = 90;
constexpr double kScrimOpacity = 0.5;
// Desktop windows are wide: past this the sheet stays centred.
constexpr int kMaxWidth = 640;
// A full-height sheet leaves this much of the scrim above it to tap.
constexpr int kTopMargin = 24;
constexpr int kCornerRadius = int(VT::radiusLarge);
constexpr double kDismissFraction = 1.0 / 3.0;
// The sheet's ground. Its rounded top corners are cut by RoundedClip, so
// that content painting up to them is cut the same way.
class SheetPanel final : public QWidget {
public:
    explicit SheetPanel(QWidget *parent) : QWidget(parent)
    {
        setObjectName(QStringLiteral("bottomSheetPanel"));
        // Mouse events the panel does not accept stop here instead of travelling up to the sheet.
        setAttribute(Qt::WA_NoMousePropagation);
    }

protected:
    void paintEvent(QPaintEvent *) override { QPainter(this).fillRect(rect(), VT::panel); }
};

bool takesTabFocus(const QWidget *widget)
{
    // StrongFocus and WheelFocus contain the Tab bit, so they pass; a widget that takes focus by
    // click alone does not. Visibility needs shown parents too, so nothing passes before the sheet
    // is shown.
    return (widget->focusPolicy() & Qt::TabFocus) && widget->isEnabled() && widget->isVisible();
}

} // namespace

struct BottomSheet::Private {
    BottomSheet *q;
    // Guarded, like the other widget pointers of this kind here, since the widget can be deleted
    // by others while the sheet lives.
    QPointer<QWidget> window;
    QPointer<QWidget> content;
    Options options;
    SheetPanel *panel = nullptr;
    RoundedClip *clip = nullptr;
    QVariantAnimation *animation = nullptr;
    QPointer<QWidget> returnFocus;
    // The control the content gave focus to before it was handed over.
    QPointer<QWidget> chosenFocus;
    QEasingCurve curve = motion::easeOutCubic();

    // The fraction of the sheet's height in view: 0 hidden below the window, 1 at rest.
    double shown = 0;
    // The running slide from `from` to `to`; closing slides ease in.
    double from = 0;
    double to = 0;
    bool easeIn = false;
    // Set once by close() and never cleared. It refuses a second close and new drags, and makes
    // the end of the running slide delete the sheet.
    bool closing = false;

    // A draggable sheet's height as a fraction of the window's.
    double extent = 0;
    // The extent and, below, the shown fraction at the press. Each move is computed from these and
    // the whole distance, so rounding does not build up.
    double pressExtent = 0;

    bool dragging = false;
    double pressShown = 1;
    DragTracker drag;

    int sheetHeight() const;
    void layout();
    void place();
    void slideTo(double target, bool closingSlide);
    void close(bool asFinish);
    void focusContent();
    void pressPanel(const QMouseEvent *event);
    void dragPanel(const QMouseEvent *event);
    void dragExtent();
    void releasePanel();
    // The scrim's opacity, which follows the sheet in and out.
    double scrimAlpha() const { return kScrimOpacity * shown; }
};

int BottomSheet::Private::sheetHeight() const
{
    const int height = q->height();
    if (options.initialExtent > 0)
        return std::clamp(int(std::lround(extent * height)), 0, height);
    const int width = std::min(q->width(), kMaxWidth);
    // In a window 800 high the limit is 776 for a full-height sheet and 800 * 9 / 16 = 450
    // otherwise.
    const int most = options.fullHeight ? std::max(0, height - kTopMargin) : height * 9 / 16;
    int natural = 0;
    if (content) {
        // A negative answer means the content has no height for this width, and its size hint
        // decides instead. The clamp below turns an invalid hint into 0.
        natural = content->hasHeightForWidth() ? content->heightForWidth(width) : -1;
        if (natural < 0)
            natural = content->sizeHint().height();
    }
    return std::clamp(natural, 0, most);
}

void BottomSheet::Private::layout()
{
    const int width = std::min(q->width(), kMaxWidth);
    const int height = sheetHeight();
    // The size comes first because place() derives the position from the panel's height.
    panel->resize(width, height);
    if (content) {
        content->setGeometry(0, 0, width, height);
        content->setMask(clip->touchedRegion(QSize(width, height)));
    }
    place();
}

void BottomSheet::Private::place()
{
    const int x = (q->width() - panel->width()) / 2;
    // With a panel 400 high in a window 800 high, shown = 0.25 gives y = 800 - 100 = 700. At 0 the
    // panel sits just below the window's edge.
    const int y = q->height() - int(std::lround(panel->height() * shown));
    panel->move(x, y);
    q->update();
}

void BottomSheet::Private::slideTo(double target, bool closingSlide)
{
    // The old slide must not go on writing `shown`. Stopping it does not emit the animation's
    // finished signal, so this cannot delete the sheet.
    animation->stop();
    const double distance = std::abs(target - shown);
    const int base = closingSlide ? kCloseMs : kOpenMs;
    const bool instant = motion::reduced() || distance <= 0;
    if (instant) {
        shown = target;
        place();
        // No animation runs on this path, so its finished handler will not delete the sheet.
        if (closingSlide)
            q->deleteLater();
        return;
    }
    // Starting from the current fraction lets a slide take over from a drag or another slide
    // without a jump.
    from = shown;
    to = target;
    easeIn = closingSlide;
    // The time shrinks with the distance left: closing from 0.7 takes 200 * 0.7 = 140 ms, while
    // sliding back from 0.7 to 1 would take 75 ms and is raised to 90.
    animation->setDuration(std::max(kMinSettleMs, int(std::lround(base * distance))));
    animation->start();
}

void BottomSheet::Private::close(bool asFinish)
{
    if (closing)
        return;
    closing = true;
    dragging = false;
    // A sheet on its way out takes no more choices: a second click on an
    // entry would act twice.
    if (content)
        content->setAttribute(Qt::WA_TransparentForMouseEvents);
    // A widget inside the sheet is about to be deleted with it, so focus is not returned there;
    // focus still within the sheet is cleared instead.
    if (returnFocus && !q->isAncestorOf(returnFocus))
        returnFocus->setFocus(Qt::OtherFocusReason);
    else if (QWidget *focus = QApplication::focusWidget(); focus && (focus == q || q->isAncestorOf(focus)))
        focus->clearFocus();
    // Even an instant close only schedules the deletion, so the sheet still exists while the
    // signal below is delivered.
    slideTo(0, true);
    if (asFinish)
        Q_EMIT q->finished();
    else
        Q_EMIT q->dismissed();
}

// Tries the control the content chose, then its focus proxy, then the first Tab stop after it in
// the focus chain, then the content itself. With none of these the sheet takes focus, so that
// Escape still reaches keyPressEvent.
void BottomSheet::Private::focusContent()
{
    QWidget *target = nullptr;
    if (content) {
        if (chosenFocus && content->isAncestorOf(chosenFocus))
            target = chosenFocus;
        else if (content->focusProxy())
            target = content->focusProxy();
        for (QWidget *w = content->nextInFocusChain(); !target && w && w != content;
             w = w->nextInFocusChain()) {
            // The chain is a ring through the whole window; past the sheet's own widgets the
            // search ends.
            if (!q->isAncestorOf(w))
                break;
            if (takesTabFocus(w))
                target = w;
        }
        if (!target && takesTabFocus(content))
            target = content;
    }
    (target ? target : q)->setFocus(Qt::OtherFocusReason);
}

void BottomSheet::Private::pressPanel(const QMouseEvent *event)
{
    if (closing || event->button() != Qt::LeftButton)
        return;
    // A press catches the sheet in the middle of a slide, and the drag goes on from there.
    animation->stop();
    dragging = true;
    pressShown = shown;
    pressExtent = extent;
    drag.press(event->timestamp(), event->globalPosition().y());
}

void BottomSheet::Private::dragPanel(const QMouseEvent *event)
{
    // The height is a divisor below.
    if (!dragging || panel->height() <= 0)
        return;
    drag.move(event->timestamp(), event->globalPosition().y());
    if (options.initialExtent > 0 && q->height() > 0) {
        dragExtent();
        return;
    }
    // Dragging a resting 400 high panel down by 100 gives 1 - 100 / 400 = 0.75. Dragging up from
    // rest stays at 1.
    shown = std::clamp(pressShown - drag.distance() / panel->height(), 0.0, 1.0);
    place();
}

// Above its opening height a draggable sheet grows and shrinks with the
// pointer; below it, it slides down as any sheet does.
void BottomSheet::Private::dragExtent()
{
    const double window = q->height();
    const double opening = options.initialExtent * window;
    // A maxExtent below the opening one, such as the default 0, means the sheet cannot grow.
    const double most = std::max(options.maxExtent, options.initialExtent) * window;
    // The height in view under the pointer. In a window 800 high that opens at 0.5, dragging up by
    // 200 from rest gives 400 + 200 = 600 and an extent of 0.75; dragging down by 100 gives 300,
    // which keeps the extent at 0.5 and sets shown to 300 / 400 = 0.75.
    const double visible = pressExtent * window * pressShown - drag.distance();
    if (visible >= opening) {
        extent = std::min(visible, most) / window;
        shown = 1;
        layout();
        return;
    }
    extent = options.initialExtent;
    shown = std::clamp(visible / opening, 0.0, 1.0);
    layout();
}

void BottomSheet::Private::releasePanel()
{
    if (!dragging)
        return;
    dragging = false;
    // A draggable sheet let go above its opening height stays at that size.
    if (options.initialExtent > 0 && shown >= 1)
        return;
    const double velocity = drag.velocity();
    const double fling = DragTracker::kFlingVelocity;
    // A downward fling closes from any position and an upward one slides back from any position.
    // Between them the distance decides: let go at shown = 0.6, 0.4 is hidden and the sheet
    // closes; at 0.7 it slides back.
    if (velocity >= fling || (velocity > -fling && 1 - shown > kDismissFraction))
        close(false);
    else
        slideTo(1, false);
}

BottomSheet *BottomSheet::open(QWidget *window, QWidget *content, Options options)
{
    if (!window || !content)
        return nullptr;
    // The window is the sheet's parent, and the sheet deletes itself after closing, so the caller
    // has nothing to delete.
    return new BottomSheet(window, content, options);
}

BottomSheet::BottomSheet(QWidget *window, QWidget *content, Options options)
    : QWidget(window), d(std::make_unique<Private>())
{
    d->q = this;
    d->window = window;
    d->content = content;
    d->options = options;
    d->extent = options.initialExtent;
    // Read before focusContent() moves the focus into the sheet.
    d->returnFocus = QApplication::focusWidget();
    setObjectName(QStringLiteral("bottomSheet"));
    setAttribute(Qt::WA_NoMousePropagation);
    setCursor(Qt::ArrowCursor);

    d->chosenFocus = content->focusWidget();
    d->panel = new SheetPanel(this);
    d->clip = new RoundedClip(d->panel, kCornerRadius, [this] {
        // The window's ground under the scrim, as the rounded corners show it.
        const double a = QColor(0, 0, 0, int(std::lround(255 * d->scrimAlpha()))).alphaF();
        // Black at opacity `a` over the ground scales each channel by 1 - a, so an open sheet's
        // corners show about half the ground's brightness. The alpha is rounded as in paintEvent
        // so that both match.
        const QColor ground = VT::window;
        return QColor::fromRgbF(float(ground.redF() * (1 - a)), float(ground.greenF() * (1 - a)),
                                float(ground.blueF() * (1 - a)));
    });
    d->panel->setGraphicsEffect(d->clip);
    content->setParent(d->panel);
    d->panel->installEventFilter(this);

    // The animation only counts progress from 0 to 1; the handler maps it onto the current `from`
    // and `to`, so one object serves each slide.
    d->animation = new QVariantAnimation(this);
    d->animation->setStartValue(0.0);
    d->animation->setEndValue(1.0);
    connect(d->animation, &QVariantAnimation::valueChanged, this, [this](const QVariant &value) {
        const double t = value.toDouble();
        // Closing runs the curve backwards: the sheet gathers speed as it leaves.
        const double eased = d->easeIn ? 1 - d->curve.valueForProgress(1 - t) : d->curve.valueForProgress(t);
        d->shown = d->from + (d->to - d->from) * eased;
        d->place();
    });
    connect(d->animation, &QVariantAnimation::finished, this, [this] {
        d->shown = d->to;
        d->place();
        if (d->closing)
            deleteLater();
    });

    window->installEventFilter(this);
    setGeometry(window->rect());
    // A hidden widget gets its resize event only once shown, so the first layout is called
    // directly.
    d->layout();
    content->show();
    show();
    raise();
    // This has to follow show(), because only visible controls count as Tab stops.
    d->focusContent();
    d->slideTo(1, false);
}

BottomSheet::~BottomSheet()
{
    // The pointer is null when the window has gone first.
    if (d->window)
        d->window->removeEventFilter(this);
}

QWidget *BottomSheet::content() const
{
    return d->content;
}

double BottomSheet::extent() const
{
    return d->extent;
}

BottomSheet *BottomSheet::of(const QWidget *widget)
{
    // The search starts at the parent, so a sheet passed in does not find itself.
    for (QObject *o = widget ? widget->parent() : nullptr; o; o = o->parent()) {
        if (auto *sheet = qobject_cast<BottomSheet *>(o))
            return sheet;
    }
    return nullptr;
}

void BottomSheet::finish()
{
    d->close(true);
}

void BottomSheet::dismiss()
{
    d->close(false);
}

bool BottomSheet::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == d->window && event->type() == QEvent::Resize) {
        // The new geometry leads to resizeEvent, which lays the panel out again.
        setGeometry(d->window->rect());
    } else if (watched == d->panel) {
        switch (event->type()) {
        case QEvent::MouseButtonPress:
            d->pressPanel(static_cast<QMouseEvent *>(event));
            return true;
        case QEvent::MouseMove:
            d->dragPanel(static_cast<QMouseEvent *>(event));
            return true;
        case QEvent::MouseButtonRelease:
            d->releasePanel();
            return true;
        // Qt posts this to the panel when the content's size hint changes, as the panel has no
        // layout of its own; the sheet then takes the new height.
        case QEvent::LayoutRequest:
            d->layout();
            break;
        default:
            break;
        }
    }
    return QWidget::eventFilter(watched, event);
}

bool BottomSheet::focusNextPrevChild(bool next)
{
    QList<QWidget *> chain;
    for (QWidget *w = nextInFocusChain(); w && w != this; w = w->nextInFocusChain()) {
        if (isAncestorOf(w) && takesTabFocus(w))
            chain.append(w);
    }
    // Reporting the key as handled keeps Tab from leaving a sheet without controls.
    if (chain.isEmpty())
        return true;
    const qsizetype at = chain.indexOf(QApplication::focusWidget());
    qsizetype to = 0;
    // When focus is on no listed control, such as the sheet itself, Tab starts at the first and
    // Backtab at the last.
    if (at < 0)
        to = next ? 0 : chain.size() - 1;
    else
        to = (at + (next ? 1 : chain.size() - 1)) % chain.size();
    chain[to]->setFocus(next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
    return true;
}

void BottomSheet::keyPressEvent(QKeyEvent *event)
{
    // The sheet is modal: keys its content leaves go no further.
    event->accept();
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier)
        dismiss();
}

void BottomSheet::mousePressEvent(QMouseEvent *event)
{
    event->accept();
    if (event->button() == Qt::LeftButton && !d->panel->geometry().contains(event->position().toPoint()))
        dismiss();
}

void BottomSheet::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), QColor(0, 0, 0, int(std::lround(255 * d->scrimAlpha()))));
}

void BottomSheet::resizeEvent(QResizeEvent *)
{
    d->layout();
}

SheetGrip::SheetGrip(QWidget *parent, const QColor &color) : QWidget(parent), m_color(color)
{
    setObjectName(QStringLiteral("sheetGrip"));
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    setFocusPolicy(Qt::NoFocus);
}

QSize SheetGrip::sizeHint() const
{
    // The space below is part of the widget's height, while paintEvent draws the pill at the top
    // and leaves that space empty.
    return QSize(VT::gripSize.width(), VT::gripSize.height() + kSpaceBelow);
}

void SheetGrip::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QSizeF pill(VT::gripSize);
    const QRectF box((width() - pill.width()) / 2, 0, pill.width(), pill.height());
    painter.fillPath(ControlPaint::roundedRect(box, VT::radiusPill), m_color);
}

} // namespace vellumo
