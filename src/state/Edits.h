/*
 * Builds changed copies of projects, scenes and text blocks: each function fills one change set
 * and hands it to `copyWith`, leaving its argument as it was. Nothing is stored or announced here;
 * `AppState` puts the result in place.
 */
#pragma once

#include "models/Project.h"
#include "models/Scene.h"

#include <QList>
#include <QString>

#include <optional>
#include <utility>

// One-field edits of document values, each stamping a project with the
// current time as `copyWith` does.

namespace vellumo::edits {

inline Project withScenes(const Project &project, QList<Scene> scenes)
{
    // The import into a project that is no longer open sorts the list by this stamp; `commit`
    // stamps again.
    ProjectChanges changes;
    changes.scenes = std::move(scenes);
    return project.copyWith(changes);
}

inline Project withName(const Project &project, const QString &name)
{
    ProjectChanges changes;
    changes.name = name;
    return project.copyWith(changes);
}

inline Project withLandscape(const Project &project, bool landscape)
{
    ProjectChanges changes;
    changes.landscape = landscape;
    return project.copyWith(changes);
}

inline Scene withShot(const Scene &scene, const std::optional<QString> &shotId)
{
    SceneChanges changes;
    changes.shotId = shotId;
    // An absent id means removal here, which needs its own flag because an unset field stands for
    // no change.
    changes.clearShot = !shotId;
    return scene.copyWith(changes);
}

inline TextBlock withoutCopy(const TextBlock &text)
{
    TextBlockChanges changes;
    changes.headline = QString();
    changes.subhead = QString();
    return text.copyWith(changes);
}

} // namespace vellumo::edits
