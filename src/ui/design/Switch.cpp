/*
 * Paints an on/off switch from two states: the button's checked state, which changes at once, and
 * the eased position of the StateMotion, which follows it from 0 to 1. Both check state hooks pass
 * the new state to the motion, and its steps repaint the control. trackRect() and thumbRect() work
 * out the geometry afresh from that position and the scale, so nothing has to be refreshed when
 * either changes.
 */
#include "ui/design/Switch.h"

#include "ui/design/ControlPaint.h"
#include "ui/design/StateMotion.h"
#include "ui/design/VT.h"

#include <QPainter>
#include <QPainterPath>

#include <cmath>

namespace vellumo {

namespace {

// The halo around the thumb reaches this far past the track's ends.
constexpr double kHaloOverhang = 4;

} // namespace

Switch::Switch(bool on, double scale, QWidget *parent)
    : TapButton(parent), m_motion(new StateMotion(this, on)), m_scale(scale > 0 ? scale : 1.0)
{
    // The order counts: a button that is not checkable ignores setChecked(). That call also
    // reaches checkStateSet(), which uses m_motion, so the motion is created in the initialiser
    // list.
    setCheckable(true);
    setTogglesOnTap();
    setChecked(on);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

void Switch::setScale(double scale)
{
    m_scale = scale > 0 ? scale : 1.0;
    updateGeometry();
    update();
}

void Switch::checkStateSet()
{
    TapButton::checkStateSet();
    m_motion->setOn(isChecked());
}

void Switch::nextCheckState()
{
    // Qt holds back checkStateSet() while a click flips the state, so the motion is told here as
    // well. The base call comes first, as isChecked() must already give the new state.
    TapButton::nextCheckState();
    m_motion->setOn(isChecked());
}

QSize Switch::sizeHint() const
{
    return QSize(int(std::ceil((kTrackWidth + 2 * kHaloOverhang) * m_scale)),
                 int(std::ceil((kTrackHeight + 2 * kHaloOverhang) * m_scale)));
}

QRectF Switch::trackRect() const
{
    const QSizeF track(kTrackWidth * m_scale, kTrackHeight * m_scale);
    const QPointF centre = QRectF(rect()).center();
    return QRectF(centre - QPointF(track.width() / 2, track.height() / 2), track);
}

QRectF Switch::thumbRect() const
{
    const double t = m_motion->value();
    const QRectF track = trackRect();
    // While pressed, the thumb has one fixed size wherever it stands; otherwise its size eases
    // along with its position.
    const double diameter = (isDown() ? kThumbPressed : kThumbOff + (kThumbOn - kThumbOff) * t) * m_scale;
    const double travel = track.width() - track.height();
    // The centre stays half a track height from either end: t = 0 puts it at the left stop, 0.5 in
    // the middle of the track, 1 at the right stop.
    const QPointF centre(track.left() + track.height() / 2 + travel * t, track.center().y());
    return QRectF(centre - QPointF(diameter / 2, diameter / 2), QSizeF(diameter, diameter));
}

bool Switch::hitButton(const QPoint &pos) const
{
    return rect().contains(pos);
}

void Switch::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const double t = m_motion->value();
    if (!isEnabled())
        painter.setOpacity(ControlPaint::kDisabledOpacity);
    const QRectF track = trackRect();
    painter.setPen(Qt::NoPen);
    painter.setBrush(ControlPaint::mix(VT::raisedHigh, VT::accent, t));
    painter.drawPath(ControlPaint::roundedRect(track, VT::radiusPill));

    const QRectF thumb = thumbRect();
    if (isEnabled() && (underMouse() || isDown() || ControlPaint::showsFocusRing(this))) {
        QColor halo = isChecked() ? VT::accent : VT::textPrimary;
        halo.setAlphaF(isDown() ? 0.16f : 0.08f);
        // At rest the thumb's centre is half a track height from the end, so this radius reaches
        // exactly kHaloOverhang, scaled, past the track, which is the room sizeHint() adds. The
        // halo is drawn before the thumb, which covers its middle.
        const double radius = (kTrackHeight / 2 + kHaloOverhang) * m_scale;
        painter.setBrush(halo);
        painter.drawEllipse(thumb.center(), radius, radius);
    }
    painter.setBrush(ControlPaint::mix(VT::textMuted, VT::onAccent, t));
    painter.drawEllipse(thumb);
    if (ControlPaint::showsFocusRing(this))
        ControlPaint::paintFocusRing(painter, track.adjusted(-3, -3, 3, 3), VT::radiusPill);
}

} // namespace vellumo
