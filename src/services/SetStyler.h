#pragma once

#include "models/Scene.h"
#include "models/TemplateSet.h"

namespace vellumo {

// Restyles one page with the set page at `index` (modulo the set's length):
// background, template and caption typography come from the set; the page's
// own copy survives when `keepCopy` and it is neither blank nor the new-page
// placeholder. Screenshot, device and finish never change.
Scene styleWithSet(const Scene &scene, const TemplateSet &set, int index, bool keepCopy);

} // namespace vellumo
