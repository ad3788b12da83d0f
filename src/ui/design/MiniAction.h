#pragma once

#include "ui/design/IconButton.h"

namespace vellumo {

// A small icon action: a 14-pixel icon in `textMuted` with 3 of space around
// it and a tap area rounded at radius 8. `clicked` reports a tap. Screens
// give it an accessible name that says what it does.
class MiniAction final : public IconButton {
    Q_OBJECT

public:
    static constexpr int kIconSize = 14;
    static constexpr int kPadding = 3;

    explicit MiniAction(const QString &iconName, QWidget *parent = nullptr);
};

} // namespace vellumo
