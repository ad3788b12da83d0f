#pragma once

#include "ui/design/Icons.h"
#include "ui/design/TapButton.h"

namespace vellumo {

class StateMotion;

// One tab of the inspector's tab bar: icon, label and the underline, whose
// width eases between 0 and 26 as the tab is selected or left.
class InspectorTabButton final : public TapButton {
    Q_OBJECT

public:
    static constexpr int kIconSize = 19;
    static constexpr int kLabelGap = 3;
    static constexpr double kLabelSize = 10;
    static constexpr double kUnderlineWidth = 26;
    static constexpr double kUnderlineHeight = 2;

    InspectorTabButton(const QString &label, const QString &icon, Icons::Style style, bool selected,
                       QWidget *parent = nullptr);

    void setSelectedTab(bool selected);
    // The underline's current width, 0 to 26.
    double underlineWidth() const;
    StateMotion *motion() const { return m_motion; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString m_icon;
    Icons::Style m_style;
    StateMotion *m_motion;
};

} // namespace vellumo
