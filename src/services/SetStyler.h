#pragma once

#include "models/Project.h"
#include "models/Scene.h"
#include "models/TemplateSet.h"

namespace vellumo {

// Restyles one page with the set page at `index` (modulo the set's length):
// background, template and caption typography come from the set; the page's
// own copy survives when `keepCopy` and it is neither blank nor the new-page
// placeholder. Screenshot, device and finish never change. In a project whose
// `row` sets one text size, the row sizes the caption: the page takes the
// largest scale the set gives the pages of its group (title cards or the
// others) instead of its own, so the set's pages come out at one size.
Scene styleWithSet(const Scene &scene, const TemplateSet &set, int index, bool keepCopy,
                   const RowStyle &row = {});

} // namespace vellumo
