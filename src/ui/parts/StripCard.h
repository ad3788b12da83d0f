#pragma once

#include "ui/design/TapButton.h"

#include "ui/design/VT.h"

#include <QColor>
#include <QSizeF>
#include <QString>

namespace vellumo {

class StateMotion;

// The frame shared by the cards of the template set strip and the template
// rail: a box with rounded corners whose border is 1 pixel `hairline` at rest
// and 2 pixels `accent` when selected, and the card's name 4 below it, one
// line cut with an ellipsis, weight 500 at rest and `textPrimary` 600 when
// selected. The change eases over the
// motion time. A tap emits `clicked`; the card never changes its own
// selection, its strip does with setSelected.
class StripCard : public TapButton {
    Q_OBJECT

public:
    static constexpr double kRadius = 12;
    static constexpr double kNameGap = 4;
    static constexpr double kNameSize = 11;

    // What differs between the set cards (the defaults) and the template cards.
    struct Look {
        double radius = kRadius;
        double nameSize = kNameSize;
        QColor restingName = VT::textSecondary;
        double width = 0; // 0: as wide as the box
    };

    StripCard(const QString &name, QSizeF boxSize, bool selected, QWidget *parent = nullptr);
    StripCard(const QString &name, QSizeF boxSize, bool selected, const Look &look,
              QWidget *parent = nullptr);
    ~StripCard() override;

    QString name() const { return text(); }

    // Where the box sits, in the card's own units: centred across the card,
    // at its top.
    QRectF boxRect() const;

    // The eased position between the resting (0) and the selected (1) look.
    double selection() const;
    // Jumps to the end of a running change of look.
    void finishMotion();

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    // Paints what the box holds, under its border.
    virtual void paintContent(QPainter &painter, const QRectF &box) = 0;

    void paintEvent(QPaintEvent *event) final;
    void checkStateSet() override;

private:
    StateMotion *m_motion;
    QSizeF m_boxSize;
    Look m_look;
};

} // namespace vellumo
