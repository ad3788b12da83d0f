#pragma once

#include "models/Project.h"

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
// shows a listing: its place in the row, the project's row settings and the
// sizes the row sets its caption at.
struct PageRow {
    int index = 0; // the page's place, from 0
    int count = 1; // the pages of the row
    RowStyle style;
    RowTextSize textSize = {};

    // The same place and settings, whatever the text sizes.
    bool samePlace(const PageRow &other) const
    {
        return index == other.index && count == other.count && style == other.style;
    }

    bool operator==(const PageRow &) const = default;
};

// Page `index` of `project`'s row, with no text sizes of the row's.
inline PageRow pageRow(const Project &project, int index)
{
    return PageRow{index, int(project.scenes.size()), project.row};
}

} // namespace vellumo
