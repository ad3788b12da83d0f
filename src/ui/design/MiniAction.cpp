/*
 * Fixes the size, padding, colour and corner radius that IconButton is built with.
 */
#include "ui/design/MiniAction.h"

#include "ui/design/VT.h"

namespace vellumo {

MiniAction::MiniAction(const QString &iconName, QWidget *parent)
    : IconButton(iconName, {kIconSize, kPadding, VT::textMuted, VT::radiusSmall}, parent)
{}

} // namespace vellumo
