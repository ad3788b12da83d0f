#pragma once

#include <QWidget>

namespace vellumo {

class Switch;

// The inspector's apply-to-all row between hairlines: a layers icon, the
// text and a compact switch. Off it reads "Applying to this page" on no
// ground; on it reads "Applying to all {n} pages" on `accentTint` with the
// icon filled in `accent`. A tap on the switch or anywhere on the row flips
// it and emits `toggled`.
class ApplyToAllBar final : public QWidget {
    Q_OBJECT

public:
    static constexpr int kLeftInset = 16;
    static constexpr int kRightInset = 8;
    static constexpr int kVerticalInset = 4;
    static constexpr int kIconSize = 16;
    static constexpr int kIconGap = 8;
    static constexpr double kSwitchScale = 0.78;

    explicit ApplyToAllBar(QWidget *parent = nullptr);

    bool isOn() const { return m_on; }
    void setOn(bool on);
    void setPageCount(int count);
    QString text() const;
    Switch *toggle() const { return m_switch; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

Q_SIGNALS:
    void toggled(bool on);

protected:
    void mouseReleaseEvent(QMouseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    Switch *m_switch;
    bool m_on = false;
    int m_pageCount = 1;
};

} // namespace vellumo
