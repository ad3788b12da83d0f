#pragma once

#include "ui/design/TapButton.h"

namespace vellumo {

// The page strip's tile that adds a page: 40 x 56, filled `raised` with a
// `hairline` border at radius 8 and a plus in `textSecondary`. `clicked`
// reports a tap.
class AddPageButton final : public TapButton {
    Q_OBJECT

public:
    static constexpr QSize kSize{40, 56};
    static constexpr int kIconSize = 18;

    explicit AddPageButton(QWidget *parent = nullptr);

    QSize sizeHint() const override { return kSize; }

protected:
    void paintEvent(QPaintEvent *event) override;
};

} // namespace vellumo
