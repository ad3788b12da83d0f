#pragma once

#include "ui/design/TapButton.h"

namespace vellumo {

// A small icon action: a 14-pixel icon in `textMuted` with 3 of space around
// it and a tap area rounded at radius 8. `clicked` reports a tap. Screens
// give it an accessible name that says what it does.
class MiniAction final : public TapButton {
    Q_OBJECT

public:
    static constexpr int kIconSize = 14;
    static constexpr int kPadding = 3;

    explicit MiniAction(const QString &iconName, QWidget *parent = nullptr);

    QString iconName() const { return m_iconName; }

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString m_iconName;
};

} // namespace vellumo
