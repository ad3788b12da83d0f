/*
 * Sets up the icon, colours and spoken name of a tile's menu button.
 */
#include "ui/home/TileMenuButton.h"

#include "ui/design/VT.h"

namespace vellumo {

TileMenuButton::TileMenuButton(QWidget *parent)
    : IconButton(QStringLiteral("more_horiz"), {kIconSize, kPadding, VT::textMuted, VT::radiusSmall}, parent)
{
    setAccessibleName(tr("Project actions"));
}

} // namespace vellumo
