#pragma once

#include "ui/design/IconButton.h"

namespace vellumo {

// The menu button of a project tile: an 18-pixel horizontal-dots icon in
// `textMuted` on a tap area rounded at radius 8. `clicked` reports a tap.
class TileMenuButton final : public IconButton {
    Q_OBJECT

public:
    static constexpr int kIconSize = 18;
    static constexpr int kPadding = 4;

    explicit TileMenuButton(QWidget *parent = nullptr);
};

} // namespace vellumo
