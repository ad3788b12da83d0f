#include "ui/panels/SliderGesture.h"

#include "ui/design/ToolSlider.h"

#include <QEvent>
#include <QMouseEvent>
#include <QSlider>

namespace vellumo {

SliderGesture::SliderGesture(ToolSlider *slider, Edit edit, End end)
    : QObject(slider), m_slider(slider), m_edit(std::move(edit)), m_end(std::move(end))
{
    m_wheelRest.setSingleShot(true);
    m_wheelRest.setInterval(kWheelPause);
    connect(&m_wheelRest, &QTimer::timeout, this, [this] { m_end(); });
    // The press that jumps the thumb reports its value before the slider
    // counts as held, so the press itself is watched.
    slider->slider()->installEventFilter(this);
    connect(slider, &ToolSlider::valueChanged, this, &SliderGesture::moved);
}

bool SliderGesture::eventFilter(QObject *, QEvent *event)
{
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
        if (static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton)
            m_held = true;
        break;
    case QEvent::MouseButtonRelease:
        if (m_held && static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton) {
            m_held = false;
            m_end();
        }
        break;
    case QEvent::Wheel:
        // The notch moves the thumb after this filter has seen it.
        if (m_slider->takesWheel())
            m_wheelRest.start();
        break;
    case QEvent::Hide:
    case QEvent::FocusOut:
        if (m_held || m_wheelRest.isActive()) {
            m_held = false;
            m_wheelRest.stop();
            m_end();
        }
        break;
    default:
        break;
    }
    return false;
}

void SliderGesture::moved(double value)
{
    m_edit(value);
    if (!m_held && !m_wheelRest.isActive())
        m_end();
}

} // namespace vellumo
