#pragma once

#include "ui/design/VT.h"

#include <QColor>
#include <QWidget>

class QPainter;
class QRectF;

namespace vellumo {

// The brand word's style: 30, weight 700, tracking -0.9, line height 1.1, in
// the interface face, `textPrimary`.
inline constexpr VT::TypeStyle kVellumoWordStyle{30, 700, -0.9, 1.1};
inline const QString kVellumoWord = QStringLiteral("Vellumo");
inline const QString kVellumoTagline = QStringLiteral("Screenshots into store-ready marketing shots.");

// One stage of the brand mark's drawing.
struct MarkLook {
    QColor color = VT::textPrimary; // outline and island
    bool filled = false;            // whether the green inner fill may show at all
    double draw = 1;                // share of the outline drawn, 0..1
    double island = 1;              // size of the island capsule, 0..~1.09
    double fill = 1;                // opacity of the inner fill, 0..1

    bool operator==(const MarkLook &) const = default;
};

// The mark's painter: an upright phone outline with a gap in each side, a
// camera island and a green fill, in the square of side min(w, h) centred in
// `box`. Leaves the painter as it found it.
void paintMark(QPainter &painter, const QRectF &box, const MarkLook &look);

// The brand mark in a square of side `size`. The outline's stroke reaches
// 1.25 % of the size above and below that square, so the view is `bleed`
// taller on both ends; it centres the square, so layouts that centre the view
// vertically centre the mark.
class VellumoMark final : public QWidget {
    Q_OBJECT

public:
    explicit VellumoMark(double size, const MarkLook &look = {}, QWidget *parent = nullptr);

    // The room above and below the square, antialiasing included.
    static int bleed(double size);

    double markSize() const { return m_size; }
    // The square the mark is painted in, in the view's coordinates.
    QRectF square() const;
    MarkLook look() const { return m_look; }
    // Repaints only when the look differs.
    void setLook(const MarkLook &look);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    double m_size;
    MarkLook m_look;
};

} // namespace vellumo
