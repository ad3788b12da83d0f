/*
 * Answers whether a caption has anything to draw, settles its subhead colour and makes edited
 * copies.
 */
#include "models/TextBlock.h"

namespace vellumo {

bool TextBlock::isEmpty() const
{
    // Whitespace counts as blank, but one line with text is enough unless the placement hides
    // both.
    return placement == CaptionPlacement::none ||
           (headline.trimmed().isEmpty() && subhead.trimmed().isEmpty());
}

Color TextBlock::effectiveSubheadColor() const
{
    // Worked out on each call, so a derived subhead colour follows later changes of `color`.
    return subheadColor.value_or(color.withAlpha(0.72));
}

TextBlock TextBlock::copyWith(const TextBlockChanges &changes) const
{
    TextBlock copy = *this;
    copy.headline = changes.headline.value_or(headline);
    copy.subhead = changes.subhead.value_or(subhead);
    copy.placement = changes.placement.value_or(placement);
    copy.align = changes.align.value_or(align);
    copy.fontFamily = changes.fontFamily.value_or(fontFamily);
    copy.weight = changes.weight.value_or(weight);
    copy.color = changes.color.value_or(color);
    if (changes.clearSubheadColor)
        copy.subheadColor.reset();
    copy.sizeScale = changes.sizeScale.value_or(sizeScale);
    copy.letterSpacing = changes.letterSpacing.value_or(letterSpacing);
    copy.lineHeight = changes.lineHeight.value_or(lineHeight);
    return copy;
}

} // namespace vellumo
