#pragma once

#include "models/Scene.h"
#include "models/Timestamp.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace vellumo {

// How a project's pages are set as one row, the way a store shows them. A
// project made before a setting existed has it off and draws as it did; a new
// project has every one on.
struct RowStyle {
    // At each export size every page's headline is set at one size, and
    // every supporting line at one size (title cards are a group of their own).
    bool sameTextSize = false;
    // Headlines of two or more lines break into lines of close length, never
    // ending on a lone short word.
    bool balancedLines = false;
    // Gradients, meshes and glows are dithered as they are taken to 8 bits,
    // so they do not band.
    bool dithered = false;

    // What a new project starts with.
    static constexpr RowStyle forNewProject() { return {true, true, true}; }

    bool operator==(const RowStyle &) const = default;
};

// Arguments of Project::copyWith; a field left out keeps its value.
struct ProjectChanges {
    std::optional<QString> name;
    std::optional<QList<Scene>> scenes;
    std::optional<bool> landscape;
    std::optional<RowStyle> row;
    std::optional<QStringList> languages;
    std::optional<Timestamp> updatedAt;
};

// One marketing set: an ordered strip of pages at one canvas size.
struct Project {
    QString id;
    QString name = QStringLiteral("Untitled");
    QList<Scene> scenes;
    QString presetId = QStringLiteral("iphone-6-9");
    bool landscape = false;
    RowStyle row;
    // The listing's languages by store code, the primary first; never empty.
    QStringList languages{QStringLiteral("en-US")};
    Timestamp updatedAt;

    // `id` and `presetId` are always kept.
    Project copyWith(const ProjectChanges &changes) const;

    const QString &primaryLanguage() const { return languages.first(); }

    bool operator==(const Project &) const = default;
};

// Orders a project list as it is kept and stored: newest `updatedAt` first.
// Projects with equal times keep their relative order.
void sortNewestFirst(QList<Project> &projects);

} // namespace vellumo
