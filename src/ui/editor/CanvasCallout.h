#pragma once

#include "ui/design/TapButton.h"

namespace vellumo {

// "Add a screenshot" over a page that has none: a pill filled with
// `raisedHigh` at 92 % with a `hairlineStrong` border, an add-photo icon and
// the text. Its shadow (VT::lift(0.5)) lies outside it, so the canvas area
// draws it underneath. `clicked` reports a tap.
class CanvasCallout final : public TapButton {
    Q_OBJECT

public:
    static constexpr int kHorizontalInset = 16;
    static constexpr int kVerticalInset = 12;
    static constexpr int kIconSize = 17;
    static constexpr int kIconGap = 8;
    static constexpr double kShadow = 0.5;
    static constexpr double kFillOpacity = 0.92;

    explicit CanvasCallout(QWidget *parent = nullptr);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
};

} // namespace vellumo
