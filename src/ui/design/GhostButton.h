#pragma once

#include "ui/design/TapButton.h"
#include "ui/design/VT.h"

namespace vellumo {

// A quiet button: a `raised` box with a hairline border, an optional 17-pixel
// icon and a label, both in the button's colour, centred. With `expand` it
// takes the whole width it is given; otherwise it is as wide as its content.
// `clicked` reports a tap.
class GhostButton final : public TapButton {
    Q_OBJECT

public:
    static constexpr int kHorizontalInset = 16;
    static constexpr int kVerticalInset = 13;
    static constexpr int kIconSize = 17;
    static constexpr int kIconGap = 8;

    explicit GhostButton(const QString &label, const QString &iconName = {}, bool expand = false,
                         const QColor &color = VT::textPrimary, QWidget *parent = nullptr);

    QString label() const { return text(); }
    void setLabel(const QString &label);
    QString iconName() const { return m_iconName; }
    void setIconName(const QString &iconName);
    QColor color() const { return m_color; }
    void setColor(const QColor &color);
    bool expands() const { return m_expand; }
    void setExpand(bool expand);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString m_iconName;
    QColor m_color;
    bool m_expand;
};

} // namespace vellumo
