#pragma once

#include "ui/design/IconButton.h"

namespace vellumo {

// The top bar's way back: a 22-pixel left arrow in `textPrimary` on a round
// tap area. `clicked` reports a tap.
class BackButton final : public IconButton {
    Q_OBJECT

public:
    static constexpr int kIconSize = 22;
    static constexpr int kPadding = 9;

    explicit BackButton(QWidget *parent = nullptr);
};

} // namespace vellumo
