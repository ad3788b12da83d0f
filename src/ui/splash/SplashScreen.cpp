/*
 * Plays the opening animation and then swaps itself for the home screen. One linear timeline runs
 * from 0 to 1 on the first show; `apply` turns its value into `Stages`, hands them to the mark,
 * the two texts and the glow, and keeps them for painting. When the timeline finishes or the user
 * skips, `goHome` builds the home widget and replaces the splash in its `NavigationStack`. The
 * tags set on the mark and the texts let them fly to their counterparts there.
 */
#include "ui/splash/SplashScreen.h"

#include "ui/design/BrandText.h"
#include "ui/design/ControlPaint.h"
#include "ui/design/VT.h"
#include "ui/design/VellumoMark.h"
#include "ui/shell/Motion.h"
#include "ui/shell/NavigationStack.h"

#include <QEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QRadialGradient>
#include <QVariantAnimation>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace vellumo {

namespace {

constexpr double kMarkSize = 96;
constexpr int kMarkGap = 24;
constexpr int kWordGap = 8;
constexpr double kRiseDistance = 12;
constexpr double kGlowDiameter = 360;
constexpr double kGlowAlpha = 0.22;
// Equal to the end of the tagline's interval in `stagesAt`, so the swell begins once the tagline
// has settled; change the two together.
constexpr double kPulseStart = 0.63;
constexpr double kPulseHeight = 0.12;
// Under reduced motion the timeline starts here, the finished look.
constexpr double kReducedStart = 0.999;
constexpr int kHomeChangeMs = 900;

// Elements pair up for a flight by tag, so the home screen has to use these same strings.
const QString kMarkTag = QStringLiteral("vellumo-mark");
const QString kWordTag = QStringLiteral("vellumo-word");
const QString kTaglineTag = QStringLiteral("vellumo-tagline");

// `_Rise`: the child at its resting place moved down by (1 - t) x 12, with
// opacity t.
void rise(BrandText *child, QPoint resting, double t)
{
    child->setOpacity(std::clamp(t, 0.0, 1.0));
    child->move(resting + QPoint(0, int(std::lround((1 - t) * kRiseDistance))));
}

MarkLook markLookAt(const SplashScreen::Stages &stages)
{
    return MarkLook{VT::accent, true, stages.draw, stages.island, stages.fill};
}

// `_markShuttle`: on its way into the header the mark turns from green to the
// light text colour and loses its fill, so it lands as the header's mark.
void paintMarkShuttle(QPainter &painter, const QRectF &rect, double t, bool)
{
    const MarkLook look{ControlPaint::mix(VT::accent, VT::textPrimary, t), true, 1, 1, 1 - t};
    paintMark(painter, rect, look);
}

} // namespace

struct SplashScreen::Private {
    std::function<QWidget *()> makeHome;
    QVariantAnimation *timeline = nullptr; // `_c`
    double p = 0;
    Stages stages; // at p
    // Set by the first show, `setProgress` or `skipToEnd`; once set, showing the splash no longer
    // starts the timeline.
    bool started = false;
    bool done = false;
    bool jumped = false; // to the finished look, under reduced motion
    bool skippable = false;
    VellumoMark *mark = nullptr;
    BrandText *word = nullptr;
    BrandText *tagline = nullptr;
};

SplashScreen::SplashScreen(std::function<QWidget *()> makeHome, QWidget *parent)
    : QWidget(parent), d(std::make_unique<Private>())
{
    d->makeHome = std::move(makeHome);
    setAttribute(Qt::WA_OpaquePaintEvent);

    d->mark = new VellumoMark(kMarkSize, MarkLook{VT::accent, true, 0, 0, 0}, this);
    d->word = BrandText::word(this);
    d->tagline = BrandText::tagline(this);
    SharedElement::setTag(d->mark, kMarkTag);
    SharedElement::setTag(d->word, kWordTag);
    SharedElement::setTag(d->tagline, kTaglineTag);
    SharedElement::setShuttle(d->mark, paintMarkShuttle);

    d->timeline = new QVariantAnimation(this);
    d->timeline->setObjectName(QStringLiteral("splash-timeline"));
    d->timeline->setStartValue(0.0);
    d->timeline->setEndValue(1.0);
    d->timeline->setDuration(kDurationMs);
    d->timeline->setEasingCurve(QEasingCurve::Linear);
    // The jump is queued because it stops and restarts the timeline, which should not happen
    // inside the timeline's own value signal. Should several be queued, `jumped` turns the later
    // ones away.
    connect(d->timeline, &QVariantAnimation::valueChanged, this, [this](const QVariant &value) {
        apply(value.toDouble());
        // The desktop's wish may arrive after the timeline started.
        if (!d->jumped && motion::reduced())
            QMetaObject::invokeMethod(this, &SplashScreen::jumpToEnd, Qt::QueuedConnection);
    });
    connect(d->timeline, &QAbstractAnimation::finished, this, &SplashScreen::goHome);

    apply(0);
}

// As a child object, the timeline would otherwise be deleted in the base destructor, after `d` is
// gone.
SplashScreen::~SplashScreen()
{
    // The timeline goes with the splash, before anything it calls back into.
    delete d->timeline;
}

// Depends on `p` alone, so `setProgress` can show a given moment without playing up to it. The
// intervals overlap on purpose: at p = 0.3 the outline's draw is still under way, the island is
// about halfway through its interval and the fill has just begun, while both texts wait.
SplashScreen::Stages SplashScreen::stagesAt(double p)
{
    Stages s;
    s.glowIn = motion::interval(motion::easeOut(), 0, 0.4, p);
    s.draw = motion::interval(motion::easeInOutCubic(), 0, 0.33, p);
    s.island = motion::interval(motion::easeOutBack(), 0.23, 0.36, p);
    s.fill = motion::interval(motion::easeOut(), 0.28, 0.43, p);
    s.word = motion::interval(motion::easeOutCubic(), 0.37, 0.55, p);
    s.tag = motion::interval(motion::easeOutCubic(), 0.45, 0.63, p);
    // One soft swell over the last 1.11 seconds.
    s.pulse = p < kPulseStart
                  ? 0
                  : kPulseHeight * std::sin((p - kPulseStart) / (1 - kPulseStart) * std::numbers::pi);
    // The swell is half a sine wave: 0 at p = 0.63, 0.12 at p = 0.815 and back to 0 at the end.
    // With the glow fully in, its alpha thus rises from 0.22 to about 0.246 and returns.
    s.glow = s.glowIn * (1 + s.pulse) * kGlowAlpha;
    return s;
}

Route SplashScreen::homeRoute()
{
    Route route;
    route.durationMs = kHomeChangeMs;
    // The first quarter of 900 ms holds `e` at 0 for 225 ms. From there the offset shrinks from 2
    // percent of the height, 16 on a page 800 high, to none, and the last value grows from 0.985
    // to 1.
    route.incoming = [](double t, QSizeF size) {
        // Nothing for the first quarter, then ease-out cubic.
        const double e = motion::interval(motion::easeOutCubic(), 0.25, 1, t);
        return PageLook{e, QPointF(0, (1 - e) * 0.02 * size.height()), 0.985 + 0.015 * e};
    };
    return route;
}

double SplashScreen::progress() const
{
    return d->p;
}

// Stops the timeline and stays at `p`, even at 1: going home is left to `skipToEnd` or a timeline
// that runs out.
void SplashScreen::setProgress(double p)
{
    d->started = true;
    d->timeline->stop();
    apply(std::clamp(p, 0.0, 1.0));
}

bool SplashScreen::isDone() const
{
    return d->done;
}

VellumoMark *SplashScreen::mark() const
{
    return d->mark;
}

BrandText *SplashScreen::word() const
{
    return d->word;
}

BrandText *SplashScreen::tagline() const
{
    return d->tagline;
}

void SplashScreen::setSkippable(bool skippable)
{
    d->skippable = skippable;
    // Keys reach the splash only while it holds focus.
    setFocusPolicy(skippable ? Qt::StrongFocus : Qt::NoFocus);
    if (skippable && isVisible())
        setFocus(Qt::OtherFocusReason);
}

bool SplashScreen::isSkippable() const
{
    return d->skippable;
}

void SplashScreen::skipToEnd()
{
    if (d->done)
        return;
    d->started = true;
    d->timeline->stop();
    // The finished look comes first, so the shared elements take off from their resting places.
    apply(1);
    goHome();
}

void SplashScreen::mousePressEvent(QMouseEvent *event)
{
    if (d->skippable)
        skipToEnd();
    QWidget::mousePressEvent(event);
}

void SplashScreen::keyPressEvent(QKeyEvent *event)
{
    if (!d->skippable)
        return QWidget::keyPressEvent(event);
    // Modifier keys arrive here too, so pressing Shift alone also skips.
    skipToEnd();
    event->accept();
}

void SplashScreen::apply(double p)
{
    const Stages stages = stagesAt(p);
    // Compared before `d->stages` is overwritten, since the glow is the one stage the splash
    // paints itself and needs a repaint for.
    const bool glowChanged = stages.glow != d->stages.glow;
    d->p = p;
    d->stages = stages;
    d->mark->setLook(markLookAt(stages));
    placeColumn();
    if (glowChanged) {
        // The 360-pixel glow gets a square of 362, which leaves a pixel on either side for its
        // antialiased edge and spares the rest of the window.
        const int side = int(kGlowDiameter) + 2;
        update(QRect(0, 0, side, side).translated(rect().center() - QPoint(side / 2, side / 2)));
    }
}

void SplashScreen::placeColumn()
{
    const Stages &stages = d->stages;
    const QSize markSize(int(std::ceil(kMarkSize)), int(std::ceil(kMarkSize)));
    const QSize wordSize = d->word->sizeHint();
    const QSize tagSize = d->tagline->sizeHint();
    d->word->resize(wordSize);
    d->tagline->resize(tagSize);

    // Uses resting sizes, so a rising text does not shift its neighbours. With a word 40 high and
    // a tagline 20 high the column is 96 + 24 + 40 + 8 + 20 = 188; in a height of 800 it starts at
    // 306, the word rests at 426 and the tagline at 474.
    const int columnHeight = markSize.height() + kMarkGap + wordSize.height() + kWordGap + tagSize.height();
    const int centreX = width() / 2;
    const int top = (height() - columnHeight) / 2;
    d->mark->move(centreX - markSize.width() / 2, top - VellumoMark::bleed(kMarkSize));
    const int wordTop = top + markSize.height() + kMarkGap;
    rise(d->word, QPoint(centreX - wordSize.width() / 2, wordTop), stages.word);
    rise(d->tagline, QPoint(centreX - tagSize.width() / 2, wordTop + wordSize.height() + kWordGap),
         stages.tag);
}

void SplashScreen::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (d->started)
        return;
    d->started = true;
    if (d->skippable)
        setFocus(Qt::OtherFocusReason);
    if (motion::reduced())
        jumpToEnd();
    else
        d->timeline->start();
}

void SplashScreen::jumpToEnd()
{
    // From 0.999 on the finished look is already there, and restarting would only delay the way
    // home.
    if (d->jumped || d->done || d->p >= kReducedStart)
        return;
    // A timeline stopped by setProgress stays where it was put.
    if (d->timeline->state() != QAbstractAnimation::Running && d->p > 0)
        return;
    d->jumped = true;
    // The finished look at once; the timeline's last thousandth still runs,
    // so completion leads home as usual.
    d->timeline->stop();
    d->timeline->setStartValue(kReducedStart);
    d->timeline->setDuration(std::max(1, int(std::lround((1 - kReducedStart) * kDurationMs))));
    d->timeline->start();
}

void SplashScreen::goHome()
{
    if (d->done || !d->makeHome || !isVisible())
        return;
    NavigationStack *stack = NavigationStack::of(this);
    if (!stack || stack->top() != this)
        return;
    // Set before `makeHome` runs, so that a further call during the change cannot build a second
    // home.
    d->done = true;
    stack->replace(d->makeHome(), homeRoute());
}

bool SplashScreen::event(QEvent *event)
{
    // A text's size changes when the interface face does.
    if (event->type() == QEvent::LayoutRequest)
        placeColumn();
    // The splash has no layout of its own, so a child's new size hint reaches it as a
    // `LayoutRequest`, and the column has to be placed by hand.
    return QWidget::event(event);
}

void SplashScreen::resizeEvent(QResizeEvent *)
{
    placeColumn();
}

void SplashScreen::paintEvent(QPaintEvent *event)
{
    QPainter painter(this);
    // The widget is marked as opaque when painting, so the whole exposed area must be filled
    // before anything else.
    painter.fillRect(event->rect(), VT::window);

    const double glow = d->stages.glow;
    if (glow <= 0)
        return;
    painter.setRenderHint(QPainter::Antialiasing);
    const QPointF centre = QRectF(rect()).center();
    const double radius = kGlowDiameter / 2;
    QColor core = VT::accent;
    core.setAlphaF(std::clamp(glow, 0.0, 1.0));
    QColor rim = VT::accent;
    // The rim keeps the accent's hue at alpha 0, so the glow fades out without changing colour.
    rim.setAlpha(0);
    QRadialGradient gradient(centre, radius);
    gradient.setColorAt(0, core);
    gradient.setColorAt(1, rim);
    painter.setPen(Qt::NoPen);
    painter.setBrush(gradient);
    painter.drawEllipse(centre, radius, radius);
}

} // namespace vellumo
