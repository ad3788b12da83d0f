#pragma once

#include "data/TabletSlots.h"
#include "models/ExportPreset.h"
#include "models/Project.h"

#include <QList>
#include <QString>

// What the export sheet says and counts of the tablet sizes: which pages
// have no tablet screenshot, and how many images a choice of sizes gives.

namespace vellumo::ExportSheetTablets {

// The numbers (from 1, in the open project `project`) of the pages of
// `exported` that a tablet size among `presets` would leave out for want of
// a tablet screenshot; none when no tablet size is chosen.
QList<int> pagesWithoutTabletShot(const Project &project, const Project &exported,
                                  const QList<ExportPreset> &presets);

// "Pages 2 and 4 have no iPad screenshot", followed by what the export does
// with them; "tablet" instead of "iPad" when only Play's tablet size is
// chosen. Empty for no pages.
QString noticeText(const QList<int> &pages, const QList<ExportPreset> &presets,
                   TabletSlots::WithoutTabletShot without);

} // namespace vellumo::ExportSheetTablets
