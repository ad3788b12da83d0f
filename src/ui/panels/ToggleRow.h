#pragma once

#include "ui/design/TapButton.h"

namespace vellumo {

class Switch;

// A switch row: a title in `label` style, `textPrimary`, with a subtitle 2
// below it in `small` style, `textMuted`, and a switch at 0.8 of its size at
// the right. A tap on the row (rounded at 8, 4 of inset above and below) or on
// the switch emits `flipped` with the opposite of the shown value; the row
// shows what the screen sets with setOn.
class ToggleRow final : public TapButton {
    Q_OBJECT

public:
    static constexpr double kSwitchScale = 0.8;
    static constexpr int kInset = 4;
    static constexpr int kSubtitleGap = 2;

    ToggleRow(const QString &title, const QString &subtitle, bool on, QWidget *parent = nullptr);

    QString title() const { return text(); }
    QString subtitle() const { return m_subtitle; }
    void setSubtitle(const QString &subtitle);
    bool isOn() const;
    void setOn(bool on);
    Switch *toggle() const { return m_switch; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

Q_SIGNALS:
    void flipped(bool on);

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    QString m_subtitle;
    Switch *m_switch;
};

} // namespace vellumo
