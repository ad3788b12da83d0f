#pragma once

#include "models/Project.h"

#include <QList>

#include <optional>

namespace vellumo {

// What a page's drawing takes from the row of pages it stands in, as a store
// shows a listing: its place in the row, and the project's row settings.
struct PageRow {
    int index = 0; // the page's place, from 0
    int count = 1; // the pages of the row
    RowStyle style;
    // When the page's background runs across the row: the background of
    // every page of the row that runs across it too, by place (none for a
    // page drawn on its own), so that shapes of its neighbours that reach
    // into the page are drawn in it as they are in theirs. Empty otherwise.
    QList<std::optional<Background>> backgrounds;

    bool operator==(const PageRow &) const = default;
};

// What `pages` give a continuing page's row: each page's background when it
// runs across the row, none for a page drawn on its own.
inline QList<std::optional<Background>> rowBackgrounds(const QList<Scene> &pages)
{
    QList<std::optional<Background>> backgrounds;
    backgrounds.reserve(pages.size());
    for (const Scene &page : pages)
        backgrounds.append(page.backgroundAcrossRow ? std::optional(page.background) : std::nullopt);
    return backgrounds;
}

// Page `index` of `project`'s row.
inline PageRow pageRow(const Project &project, int index)
{
    PageRow row{index, int(project.scenes.size()), project.row, {}};
    if (index >= 0 && index < project.scenes.size() && project.scenes.at(index).backgroundAcrossRow)
        row.backgrounds = rowBackgrounds(project.scenes);
    return row;
}

} // namespace vellumo
