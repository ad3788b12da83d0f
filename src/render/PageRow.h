#pragma once

#include "models/Project.h"

#include <QList>

#include <optional>

namespace vellumo {

// The sizes a row sets a page's headline and supporting line at, as
// fractions of the canvas width, before the page's own "Scale"; none where
// the row sets none and the page sizes its caption on its own.
struct RowTextSize {
    std::optional<double> headline;
    std::optional<double> subhead;

    bool operator==(const RowTextSize &) const = default;
};

// What a page's drawing takes from the row of pages it stands in, as a store
// shows a listing: its place in the row, the project's row settings, the
// sizes the row sets its caption at, and the backgrounds that run across it.
struct PageRow {
    int index = 0; // the page's place, from 0
    int count = 1; // the pages of the row
    RowStyle style;
    RowTextSize textSize = {};
    // When the page's background runs across the row: the background of
    // every page of the row that runs across it too, by place (none for a
    // page drawn on its own), so that shapes of its neighbours that reach
    // into the page are drawn in it as they are in theirs. Empty otherwise.
    QList<std::optional<Background>> backgrounds = {};

    // The same place, settings and backgrounds, whatever the text sizes.
    bool samePlace(const PageRow &other) const
    {
        return index == other.index && count == other.count && style == other.style &&
               backgrounds == other.backgrounds;
    }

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

// Page `index` of `project`'s row, with no text sizes of the row's.
inline PageRow pageRow(const Project &project, int index)
{
    PageRow row{index, int(project.scenes.size()), project.row};
    if (index >= 0 && index < project.scenes.size() && project.scenes.at(index).backgroundAcrossRow)
        row.backgrounds = rowBackgrounds(project.scenes);
    return row;
}

} // namespace vellumo
