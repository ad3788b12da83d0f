#pragma once

#include "models/Project.h"

namespace vellumo {

// What a page's drawing takes from the row of pages it stands in, as a store
// shows a listing: its place in the row, and the project's row settings.
struct PageRow {
    int index = 0; // the page's place, from 0
    int count = 1; // the pages of the row
    RowStyle style;

    bool operator==(const PageRow &) const = default;
};

// Page `index` of `project`'s row.
inline PageRow pageRow(const Project &project, int index)
{
    return PageRow{index, int(project.scenes.size()), project.row};
}

} // namespace vellumo
