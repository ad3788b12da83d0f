#pragma once

#include "ui/design/TapButton.h"

namespace vellumo {

class StateMotion;

// An on/off switch in the theme's colours: track `accent` with an `onAccent`
// thumb when on, track `raisedHigh` with a `textMuted` thumb when off, no
// track outline. A tap, Space, Return or Enter flips it and emits `toggled`.
// `scale` draws it smaller (0.78 and 0.8 in compact rows) with a tap target
// no larger than what it draws.
class Switch final : public TapButton {
    Q_OBJECT

public:
    static constexpr double kTrackWidth = 52;
    static constexpr double kTrackHeight = 32;
    static constexpr double kThumbOff = 16;
    static constexpr double kThumbOn = 24;
    static constexpr double kThumbPressed = 28;

    explicit Switch(bool on = false, double scale = 1.0, QWidget *parent = nullptr);

    double scale() const { return m_scale; }
    void setScale(double scale);

    // Where the track and the thumb are drawn now.
    QRectF trackRect() const;
    QRectF thumbRect() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    // A tap changes the state through nextCheckState, which Qt does not
    // follow with checkStateSet: both move the look.
    void checkStateSet() override;
    void nextCheckState() override;
    void paintEvent(QPaintEvent *event) override;
    bool hitButton(const QPoint &pos) const override;

private:
    StateMotion *m_motion;
    double m_scale;
};

} // namespace vellumo
