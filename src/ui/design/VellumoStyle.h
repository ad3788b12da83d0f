#pragma once

#include <QProxyStyle>

class QPushButton;

namespace vellumo {

// The looks of a push button: `Tonal` (the default: `raised` fill, hairline
// border, `textPrimary` label), `Filled` (the primary action: `accent` fill,
// `onAccent` content, the `heading` type) and `Text` (no fill, `textSecondary`).
enum class ButtonRole { tonal, filled, text };

// The widget style of the theme, over Fusion: sliders (track 3 high, round
// thumb of radius 7, press halo of radius 14), text fields (filled, radius
// 12, a hairline border that turns into a 1.5 accent border on focus), push
// buttons in three roles (see VellumoTheme::setButtonRole), drop-down lists
// and the keyboard focus ring. Colours come from the palette the theme sets
// and from the tokens.
class VellumoStyle final : public QProxyStyle {
    Q_OBJECT

public:
    VellumoStyle();

    // Handle of the slider: the halo's diameter, the thumb centred in it.
    static constexpr int kSliderHandle = 28;
    static constexpr double kThumbRadius = 7;
    static constexpr double kHaloRadius = 14;
    static constexpr double kTrackHeight = 3;
    // Inset of a text field's content on every side (border included).
    static constexpr int kFieldInset = 16;
    // A text field with this property true holds an entry that cannot be
    // used: its border shows `danger`.
    static constexpr const char *kInvalidProperty = "vellumoInvalid";

    // Gives `button` a role and, with `pill`, fully rounded ends.
    static void setButtonRole(QPushButton *button, ButtonRole role, bool pill = false);
    static ButtonRole buttonRole(const QWidget *button);

    void polish(QWidget *widget) override;
    void unpolish(QWidget *widget) override;
    using QProxyStyle::polish;
    using QProxyStyle::unpolish;

    void drawPrimitive(PrimitiveElement element, const QStyleOption *option, QPainter *painter,
                       const QWidget *widget = nullptr) const override;
    void drawControl(ControlElement element, const QStyleOption *option, QPainter *painter,
                     const QWidget *widget = nullptr) const override;
    void drawComplexControl(ComplexControl control, const QStyleOptionComplex *option, QPainter *painter,
                            const QWidget *widget = nullptr) const override;
    QRect subControlRect(ComplexControl control, const QStyleOptionComplex *option, SubControl subControl,
                         const QWidget *widget = nullptr) const override;
    QSize sizeFromContents(ContentsType type, const QStyleOption *option, const QSize &size,
                           const QWidget *widget = nullptr) const override;
    int pixelMetric(PixelMetric metric, const QStyleOption *option = nullptr,
                    const QWidget *widget = nullptr) const override;
    int styleHint(StyleHint hint, const QStyleOption *option = nullptr, const QWidget *widget = nullptr,
                  QStyleHintReturn *returnData = nullptr) const override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void drawSlider(const QStyleOptionComplex *option, QPainter *painter) const;
    void drawButtonPanel(const QStyleOption *option, QPainter *painter, const QWidget *widget) const;
    void drawComboBox(const QStyleOptionComplex *option, QPainter *painter, const QWidget *widget) const;
};

} // namespace vellumo
