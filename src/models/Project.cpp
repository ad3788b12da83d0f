#include "models/Project.h"

#include "models/ExportPreset.h"

namespace vellumo {

const ExportPreset &Project::preset() const
{
    return ExportPresets::byId(presetId);
}

QSizeF Project::canvasSize() const
{
    return preset().sizeFor(landscape);
}

Project Project::copyWith(const ProjectChanges &changes) const
{
    Project copy = *this;
    copy.name = changes.name.value_or(name);
    copy.scenes = changes.scenes.value_or(scenes);
    copy.landscape = changes.landscape.value_or(landscape);
    copy.updatedAt = changes.updatedAt.value_or(Timestamp::now());
    return copy;
}

} // namespace vellumo
