/*
 * Sets up an `IconButton` with its glyph, measures and labels, and leaves painting and taps to
 * that base.
 */
#include "ui/editor/BackButton.h"

#include "ui/design/VT.h"

namespace vellumo {

BackButton::BackButton(QWidget *parent)
    : IconButton(QStringLiteral("arrow_back"), {kIconSize, kPadding, VT::textPrimary, VT::radiusPill}, parent)
{
    setAccessibleName(tr("Back"));
    setToolTip(tr("Back"));
}

} // namespace vellumo
