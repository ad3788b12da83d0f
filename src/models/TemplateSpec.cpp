/*
 * Builds a variant of a page layout: the whole object is copied first, then the fields that may
 * change are overwritten, so fields without a line here carry over.
 */
#include "models/TemplateSpec.h"

namespace vellumo {

TemplateSpec TemplateSpec::copyWith(const TemplateSpecChanges &changes) const
{
    TemplateSpec copy = *this;
    copy.placement = changes.placement.value_or(placement);
    copy.deviceWidthFactor = changes.deviceWidthFactor.value_or(deviceWidthFactor);
    // Both sides are optional, so an absent change leaves the copied factor as it was, set or not.
    if (changes.deviceHeightFactor)
        copy.deviceHeightFactor = changes.deviceHeightFactor;
    copy.deviceOffset = changes.deviceOffset.value_or(deviceOffset);
    copy.rotationZ = changes.rotationZ.value_or(rotationZ);
    copy.tiltX = changes.tiltX.value_or(tiltX);
    copy.tiltY = changes.tiltY.value_or(tiltY);
    copy.captionFlex = changes.captionFlex.value_or(captionFlex);
    copy.padding = changes.padding.value_or(padding);
    copy.shadow = changes.shadow.value_or(shadow);
    copy.bleed = changes.bleed.value_or(bleed);
    return copy;
}

} // namespace vellumo
