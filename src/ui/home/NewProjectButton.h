#pragma once

#include "ui/design/LiftShadow.h"
#include "ui/design/TapButton.h"

#include <QMargins>

namespace vellumo {

// The floating "New project" button: an `accent` pill with a 20-pixel plus
// icon and the label in `onAccent`, 24 of inset at the sides and 16 above
// and below, lifted by VT::lift(0.7). The widget is larger than the pill by
// the room its shadow needs; only the pill takes clicks.
class NewProjectButton final : public TapButton {
    Q_OBJECT

public:
    static constexpr int kIconSize = 20;
    static constexpr int kIconGap = 8;
    static constexpr int kHorizontalInset = 24;
    static constexpr int kVerticalInset = 16;
    static constexpr double kShadow = 0.7;

    explicit NewProjectButton(QWidget *parent = nullptr);

    // The pill in the widget's coordinates.
    QRectF pillRect() const;
    // Room around the pill for its shadow.
    static QMargins shadowRoom();

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    bool hitButton(const QPoint &pos) const override;
    void paintEvent(QPaintEvent *event) override;

private:
    QSizeF pillSize() const;

    LiftShadow m_shadow;
};

} // namespace vellumo
