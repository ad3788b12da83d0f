#pragma once

#include "ui/design/TapButton.h"
#include "ui/design/VT.h"

namespace vellumo {

// A button that is only its label: the `label` type in its colour
// (`textSecondary` unless given one, `accent` for a primary action), with the
// shared hover, press and focus feedback on a rounded box around it.
// `clicked` reports a tap.
class TextButton final : public TapButton {
    Q_OBJECT

public:
    static constexpr int kHorizontalInset = 12;
    static constexpr int kVerticalInset = 10;

    explicit TextButton(const QString &label, const QColor &color = VT::textSecondary,
                        QWidget *parent = nullptr);

    QColor color() const { return m_color; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QColor m_color;
};

} // namespace vellumo
