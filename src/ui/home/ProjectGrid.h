#pragma once

#include "ui/design/LiftShadow.h"

#include <QList>
#include <QWidget>

namespace vellumo {

class ProjectTile;

// Lays project tiles out in rows: cards at most 200 wide (the column count
// follows from the width), 16 between columns, 20 between rows, each card
// 0.6 as wide as it is tall, 20 of margin at the sides and 120 below the
// last row so the floating button never covers a card. Paints every
// thumbnail's shadow beneath all the tiles.
class ProjectGrid final : public QWidget {
    Q_OBJECT

public:
    static constexpr int kMaxCardWidth = 200;
    static constexpr int kColumnGap = 16;
    static constexpr int kRowGap = 20;
    static constexpr int kSideMargin = 20;
    static constexpr int kBottomMargin = 120;

    explicit ProjectGrid(QWidget *parent = nullptr);

    // The tiles in order; the grid takes ownership of new ones and deletes
    // those no longer listed.
    void setTiles(const QList<ProjectTile *> &tiles);
    const QList<ProjectTile *> &tiles() const { return m_tiles; }

    static int columnsFor(int width);
    // The width of one card at the grid width `width`.
    static double cardWidthFor(int width);

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void place();

    QList<ProjectTile *> m_tiles;
    LiftShadow m_shadow;
};

} // namespace vellumo
