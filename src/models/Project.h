#pragma once

#include "models/Scene.h"
#include "models/Timestamp.h"

#include <QList>
#include <QString>

#include <optional>

namespace vellumo {

// Arguments of Project::copyWith; a field left out keeps its value.
struct ProjectChanges {
    std::optional<QString> name;
    std::optional<QList<Scene>> scenes;
    std::optional<bool> landscape;
    std::optional<Timestamp> updatedAt;
};

// One marketing set: an ordered strip of pages at one canvas size.
struct Project {
    QString id;
    QString name = QStringLiteral("Untitled");
    QList<Scene> scenes;
    QString presetId = QStringLiteral("iphone-6-9");
    bool landscape = false;
    Timestamp updatedAt;

    // `id` and `presetId` are always kept.
    Project copyWith(const ProjectChanges &changes) const;

    bool operator==(const Project &) const = default;
};

// Orders a project list as it is kept and stored: newest `updatedAt` first.
// Projects with equal times keep their relative order.
void sortNewestFirst(QList<Project> &projects);

} // namespace vellumo
