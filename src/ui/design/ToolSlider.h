#pragma once

#include <QWidget>

#include <functional>

class QSlider;

namespace vellumo {

class MiniAction;

// A labelled continuous slider: a row with the label, the reset action when
// the screen allows a reset, and the value readout; the slider under it; 4 of
// space below. The readout is the formatter's text for the value, or the
// value with two decimals; the thumb shows the value clamped to the bounds.
// Every movement of the thumb by the user emits `valueChanged`; setting the
// value from the screen emits nothing. The wheel moves the thumb only while
// the slider has keyboard focus; otherwise it passes to what holds the
// slider, so that turning it over a scrolling column scrolls the column.
class ToolSlider final : public QWidget {
    Q_OBJECT

public:
    using Formatter = std::function<QString(double)>;

    // Positions of the inner slider from the lower to the upper bound.
    static constexpr int kSteps = 10000;
    static constexpr int kReadoutGap = 8;
    static constexpr int kSliderHeight = 28;
    static constexpr int kSpaceBelow = 4;

    ToolSlider(const QString &label, double value, double lower, double upper, QWidget *parent = nullptr);

    QString label() const { return m_label; }
    void setLabel(const QString &label);

    double value() const { return m_value; }
    void setValue(double value);
    double lower() const { return m_lower; }
    double upper() const { return m_upper; }
    void setBounds(double lower, double upper);

    // An empty formatter reads the value with two decimals.
    void setFormatter(Formatter formatter);
    QString readout() const;

    // Screens show the reset action only while a reset would change the value.
    void setResetVisible(bool visible);
    bool isResetVisible() const;

    // The value the thumb stands for: the value clamped to the bounds.
    double thumbValue() const;

    // Whether a wheel turn over the slider moves its thumb.
    bool takesWheel() const;

    QSlider *slider() const { return m_slider; }
    MiniAction *resetAction() const { return m_reset; }
    // Where the readout is drawn.
    QRectF readoutRect() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

Q_SIGNALS:
    void valueChanged(double value);
    void resetRequested();

protected:
    bool event(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    double rowHeight() const;
    void syncSlider();
    void onSliderMoved(int position);
    void placeChildren();
    void readoutChanged();

    QString m_label;
    double m_value;
    double m_lower;
    double m_upper;
    Formatter m_formatter;
    QSlider *m_slider;
    MiniAction *m_reset;
    bool m_syncing = false;
};

} // namespace vellumo
