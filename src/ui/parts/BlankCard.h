#pragma once

#include "ui/parts/StripCard.h"

namespace vellumo {

// The card that starts a project without a template set: a box as high as a
// set card's with a plus in its centre, "Blank" under it. Assistive
// technology reads it as a button "Blank project" with the selected state.
class BlankCard final : public StripCard {
    Q_OBJECT

public:
    static constexpr QSizeF kBoxSize{54.4, 82};
    static constexpr int kIconSize = 22;

    explicit BlankCard(bool selected, QWidget *parent = nullptr);

protected:
    void paintContent(QPainter &painter, const QRectF &box) override;
};

} // namespace vellumo
