#pragma once

#include "ui/design/TapButton.h"

namespace vellumo {

class StateMotion;

// A rounded choice box as wide as its text: a label and an optional sublabel
// under it. Selected chips are tinted with an accent border. A tap emits
// `clicked`; the chip never changes its own selection, its screen does with
// setSelected (the change eases over the motion time).
class ToolChip final : public TapButton {
    Q_OBJECT

public:
    static constexpr int kHorizontalInset = 12;
    static constexpr int kVerticalInset = 9;
    static constexpr int kVerticalInsetWithSublabel = 7;

    explicit ToolChip(const QString &label, const QString &sublabel = {}, bool selected = false,
                      QWidget *parent = nullptr);

    QString label() const { return text(); }
    QString sublabel() const { return m_sublabel; }
    void setLabel(const QString &label);
    void setSublabel(const QString &sublabel);

    // The inset between the border and the text above and below.
    int verticalInset() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent *event) override;
    void checkStateSet() override;

private:
    StateMotion *m_motion;
    QString m_sublabel;
};

} // namespace vellumo
