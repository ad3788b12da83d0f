#pragma once

#include "ui/design/TapButton.h"

namespace vellumo {

// The menu button of a project tile: an 18-pixel horizontal-dots icon in
// `textMuted` on a tap area rounded at radius 8. `clicked` reports a tap.
class TileMenuButton final : public TapButton {
    Q_OBJECT

public:
    static constexpr int kIconSize = 18;
    static constexpr int kPadding = 4;

    explicit TileMenuButton(QWidget *parent = nullptr);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
};

} // namespace vellumo
