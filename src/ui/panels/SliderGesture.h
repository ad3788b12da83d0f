#pragma once

#include <QObject>
#include <QTimer>

#include <functional>

namespace vellumo {

class ToolSlider;

// Turns a slider's movements into edits of one gesture: while the thumb is
// held, every movement edits with the gesture's key and the release ends the
// gesture, so one drag is one undo step. A run of wheel notches, each within
// `kWheelPause` of the one before, is one gesture too, which ends once the
// wheel rests; a movement by the keyboard ends its step at once.
class SliderGesture final : public QObject {
    Q_OBJECT

public:
    using Edit = std::function<void(double value)>;
    using End = std::function<void()>;

    static constexpr int kWheelPause = 500; // ms

    // Owned by `slider`.
    SliderGesture(ToolSlider *slider, Edit edit, End end);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void moved(double value);

    ToolSlider *m_slider;
    Edit m_edit;
    End m_end;
    bool m_held = false;
    QTimer m_wheelRest;
};

} // namespace vellumo
