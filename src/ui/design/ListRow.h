#pragma once

#include "ui/design/TapButton.h"

namespace vellumo {

// A row of a menu or list: a 20-pixel icon, the title in the `label` style
// and an optional subtitle in the `small` style under it. The icon is
// `textSecondary` and the title `textPrimary` unless the row has a colour of
// its own (`danger` for destructive entries), which both then take.
// `clicked` reports a tap.
class ListRow final : public TapButton {
    Q_OBJECT

public:
    static constexpr int kHorizontalInset = 20;
    static constexpr int kIconSize = 20;
    static constexpr int kIconGap = 16;
    static constexpr int kHeight = 48;
    static constexpr int kHeightWithSubtitle = 60;

    ListRow(const QString &iconName, const QString &title, const QString &subtitle = {},
            const QColor &color = QColor(), QWidget *parent = nullptr);

    QString title() const { return text(); }
    QString subtitle() const { return m_subtitle; }
    QColor color() const { return m_color; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString m_iconName;
    QString m_subtitle;
    QColor m_color;
};

} // namespace vellumo
