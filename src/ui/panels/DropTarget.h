#pragma once

#include "ui/design/TapButton.h"

namespace vellumo {

// The tile a page without a screenshot shows in the shot panel: the
// add-photo icon above "No screenshot yet" on a `raised` ground with a
// hairline border. A tap emits `clicked`.
class DropTarget final : public TapButton {
    Q_OBJECT

public:
    static constexpr int kHeight = 96;
    static constexpr double kRadius = 16;
    static constexpr int kIconSize = 24;

    explicit DropTarget(QWidget *parent = nullptr);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
};

} // namespace vellumo
