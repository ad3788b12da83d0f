/*
 * Picks a preset's output size; a non-rotatable preset ignores landscape.
 */
#include "models/ExportPreset.h"

namespace vellumo {

QSizeF ExportPreset::sizeFor(bool landscape) const
{
    return landscape && rotatable ? size.transposed() : size;
}

} // namespace vellumo
