#pragma once

#include "ui/design/TapButton.h"

namespace vellumo {

// The top bar's project name: one line in the `heading` style, cut with an
// ellipsis when too long, followed 4 to its right by a 16-pixel down-chevron
// in `textMuted`, on a tap area rounded at 8 with insets of 8 and 4.
// `clicked` asks for the rename dialog. `text()` is the whole name.
class EditorTitle final : public TapButton {
    Q_OBJECT

public:
    static constexpr int kHorizontalInset = 8;
    static constexpr int kVerticalInset = 4;
    static constexpr int kChevronGap = 4;
    static constexpr int kChevronSize = 16;

    explicit EditorTitle(QWidget *parent = nullptr);

    // The name as drawn in the current width.
    QString shownText() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
};

} // namespace vellumo
