#pragma once

#include <QAbstractButton>

class QPainterPath;

namespace vellumo {

class PressRipple;

// The base of the tappable controls: a button that takes focus from the
// keyboard only (a click does not leave a focus ring behind), is activated by
// a click, Space, Return or Enter, and draws the shared hover, press and focus
// feedback. With `selectable` the button carries a selected state for
// assistive technology that only its screen changes: a tap reports the tap
// and leaves the state alone.
class TapButton : public QAbstractButton {
    Q_OBJECT

public:
    explicit TapButton(QWidget *parent = nullptr, bool selectable = false);
    ~TapButton() override;

    bool isSelected() const { return isChecked(); }
    void setSelected(bool selected) { setChecked(selected); }

protected:
    // Draws the hover veil and the press ripple over a fill of `shape` in the
    // colour of the control's content.
    void paintFeedback(QPainter &painter, const QPainterPath &shape, const QColor &content) const;

    // A tap flips the checked state from now on, as a switch's does, instead
    // of leaving it to the screen.
    void setTogglesOnTap() { m_togglesOnTap = true; }

    void nextCheckState() override;
    bool event(QEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void keyReleaseEvent(QKeyEvent *event) override;

private:
    PressRipple *m_ripple;
    bool m_togglesOnTap = false;
};

} // namespace vellumo
