#pragma once

#include "ui/design/TapButton.h"

#include <QRectF>

namespace vellumo {

struct ExportPreset;

// Says, while the canvas previews a tablet size for a page that has no
// tablet screenshot, that the tablet shows the phone screenshot, as export
// draws it when asked to use the phone screenshot in the tablet frame; and
// offers to add one ("Add an iPad screenshot"). A box filled with
// `raisedHigh` at 92 % with a `hairlineStrong` border: the fact in
// `textSecondary` and the action in the accent with an add-photo icon. It
// stands stacked (the fact wrapped at kTextWidth, the action below it), to
// fit beside a tall page, or in one line as high as the size control, to
// fit below a wide one. Its shadow (VT::lift(0.5)) lies outside it, so the
// canvas area draws it underneath. `clicked` reports a tap.
class CanvasTabletNote final : public TapButton {
    Q_OBJECT

public:
    static constexpr int kHorizontalInset = 12;
    static constexpr int kVerticalInset = 8;
    static constexpr int kTextWidth = 200;
    static constexpr int kLineGap = 3;
    static constexpr int kActionGap = 12; // between the fact and the action in one line
    static constexpr int kOneLineHeight = 30;
    static constexpr int kIconSize = 14;
    static constexpr int kIconGap = 6;
    static constexpr double kRadius = 10;
    static constexpr double kShadow = 0.5;
    static constexpr double kFillOpacity = 0.92;

    explicit CanvasTabletNote(QWidget *parent = nullptr);

    // Words it for the tablet slot of `preset`: the App Store's iPad or
    // Play's tablet.
    void setSlot(const ExportPreset &preset);

    QString fact() const { return m_fact; }
    QString action() const { return text(); }

    QSize sizeHint() const override { return sizeFor(m_oneLine); }
    QSize sizeFor(bool oneLine) const;
    void setOneLine(bool oneLine);
    bool isOneLine() const { return m_oneLine; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    // Where the fact, the icon and the action's text go, from the top-left
    // of the box.
    struct Parts {
        QRectF fact;
        QRectF icon;
        QRectF action;
    };
    Parts layout(bool oneLine) const;

    QString m_fact;
    bool m_oneLine = false;
};

} // namespace vellumo
