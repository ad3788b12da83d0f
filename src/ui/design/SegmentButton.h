#pragma once

#include "ui/design/TapButton.h"

namespace vellumo {

class StateMotion;

// One segment of a SegmentedControl; its ends round off when it is the
// first or last of the row.
class SegmentButton final : public TapButton {
    Q_OBJECT

public:
    SegmentButton(const QString &label, const QString &iconName, QWidget *parent = nullptr);

    void setEnds(bool first, bool last);
    QString iconName() const { return m_iconName; }

    // The width the content needs.
    int contentWidth() const;

protected:
    void paintEvent(QPaintEvent *event) override;
    void checkStateSet() override;

private:
    QPainterPath shape() const;

    StateMotion *m_motion;
    QString m_iconName;
    bool m_first = false;
    bool m_last = false;
};

} // namespace vellumo
