/*
 * Arranges project tiles in a scrolling column's worth of rows and draws the shadows beneath them.
 * The column count and card width follow from the grid's width alone, and the height a layout is
 * told and the geometry the tiles get rest on the same two functions, so they must change
 * together. A new tile list or a resize places the tiles again. Painting then reads each tile's
 * position to put its shadow behind it.
 */
#include "ui/home/ProjectGrid.h"

#include "ui/design/VT.h"
#include "ui/home/ProjectTile.h"
#include "ui/home/TileMenuButton.h"

#include <QPaintEvent>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace vellumo {

ProjectGrid::ProjectGrid(QWidget *parent)
    : QWidget(parent), m_shadow(ProjectTile::kShadow, ProjectTile::kRadius)
{
    // The height is fixed to whatever heightForWidth answers, so a layout has to ask again when
    // the width changes.
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
}

void ProjectGrid::setTiles(const QList<ProjectTile *> &tiles)
{
    for (ProjectTile *old : std::as_const(m_tiles)) {
        if (!tiles.contains(old)) {
            // Hiding takes the tile off the screen at once, while deletion waits for the event
            // loop, so a tile whose own signal led here is not destroyed while its code still
            // runs.
            old->hide();
            old->deleteLater();
        }
    }
    m_tiles = tiles;
    for (ProjectTile *tile : std::as_const(m_tiles)) {
        if (tile->parentWidget() != this)
            tile->setParent(this);
        // Needed even for a tile that was visible before, because setParent hides a widget.
        tile->show();
    }
    // Keyboard focus follows the reading order of the grid.
    for (qsizetype i = 1; i < m_tiles.size(); ++i)
        setTabOrder(m_tiles[i - 1]->menuButton(), m_tiles[i]);
    for (ProjectTile *tile : std::as_const(m_tiles))
        setTabOrder(tile, tile->menuButton());
    // A different number of tiles can change the height. If the size stays the same no resize
    // event comes, so the tiles are placed here as well.
    updateGeometry();
    place();
    update();
}

int ProjectGrid::columnsFor(int width)
{
    // The fewest columns whose cards, with their gaps, fit at most 200 wide.
    const int usable = std::max(0, width - 2 * kSideMargin);
    // At 1000 wide, 960 is usable and 976 / 216 = 4.5 rounds up to 5 columns of 179.2; four
    // columns would be 228 each, over the limit.
    return std::max(1, int(std::ceil(double(usable + kColumnGap) / (kMaxCardWidth + kColumnGap))));
}

double ProjectGrid::cardWidthFor(int width)
{
    const int columns = columnsFor(width);
    const double usable = std::max(0, width - 2 * kSideMargin - kColumnGap * (columns - 1));
    return usable / columns;
}

int ProjectGrid::heightForWidth(int width) const
{
    if (m_tiles.isEmpty())
        return kBottomMargin;
    const int columns = columnsFor(width);
    // Rounds up, so a part-filled last row counts: 7 tiles in 3 columns give (7 + 2) / 3 = 3 rows.
    const qsizetype rows = (m_tiles.size() + columns - 1) / columns;
    const double cardHeight = cardWidthFor(width) / ProjectTile::kAspect;
    return int(std::ceil(rows * cardHeight + (rows - 1) * kRowGap)) + kBottomMargin;
}

QSize ProjectGrid::sizeHint() const
{
    const int width = 2 * kSideMargin + 3 * kMaxCardWidth + 2 * kColumnGap;
    return QSize(width, heightForWidth(width));
}

void ProjectGrid::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    place();
}

void ProjectGrid::place()
{
    const int columns = columnsFor(width());
    const double cardWidth = cardWidthFor(width());
    const double cardHeight = cardWidth / ProjectTile::kAspect;
    for (qsizetype i = 0; i < m_tiles.size(); ++i) {
        const qsizetype row = i / columns;
        const qsizetype column = i % columns;
        const double x = kSideMargin + column * (cardWidth + kColumnGap);
        const double y = row * (cardHeight + kRowGap);
        // Whole pixels: each card spans from its rounded left to the rounded
        // left of where the next would start, so gaps stay even.
        const int left = int(std::lround(x));
        // The right edge is rounded by itself, not as left plus a rounded width. At 1000 wide the
        // third card runs from 410.4 to 589.6, so it takes 410 to 590, one pixel wider than the
        // second at 215 to 394, and the gap stays 16.
        const int right = int(std::lround(x + cardWidth));
        const int top = int(std::lround(y));
        const int bottom = int(std::lround(y + cardHeight));
        m_tiles[i]->setGeometry(left, top, right - left, bottom - top);
    }
}

void ProjectGrid::paintEvent(QPaintEvent *event)
{
    QPainter painter(this);
    const QMargins room = VT::liftMargins(ProjectTile::kShadow);
    for (ProjectTile *tile : std::as_const(m_tiles)) {
        const QRectF box = tile->thumbnailRect().translated(tile->pos());
        // A shadow reaches beyond its thumbnail, so the box is widened by that reach before the
        // test; otherwise a repaint of just the strip beside a card would lose its shadow.
        if (event->rect().intersects(box.toAlignedRect().marginsAdded(room)))
            m_shadow.paint(painter, box, devicePixelRatioF());
    }
}

} // namespace vellumo
