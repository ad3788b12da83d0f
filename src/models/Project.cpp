/*
 * Builds a copy of a project with chosen fields replaced, and sorts project lists by time.
 */
#include "models/Project.h"

#include <algorithm>

namespace vellumo {

Project Project::copyWith(const ProjectChanges &changes) const
{
    Project copy = *this;
    // An optional that is set wins even when it holds an empty string or list.
    copy.name = changes.name.value_or(name);
    copy.scenes = changes.scenes.value_or(scenes);
    copy.landscape = changes.landscape.value_or(landscape);
    copy.row = changes.row.value_or(row);
    copy.languages = changes.languages.value_or(languages);
    copy.updatedAt = changes.updatedAt.value_or(updatedAt);
    return copy;
}

void sortNewestFirst(QList<Project> &projects)
{
    std::stable_sort(projects.begin(), projects.end(),
                     [](const Project &a, const Project &b) { return a.updatedAt > b.updatedAt; });
}

} // namespace vellumo
